/*
 * Records each purchase and raises its outcome event through answerLater(), using the product id
 * and failure copied at the call.
 */
#include "platform/store/InProcessPurchaseStore.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

std::string InProcessPurchaseStore::localizedPrice(const std::string& productId) const {
    auto it = prices_.find(productId);
    return it == prices_.end() ? std::string() : it->second;
}

void InProcessPurchaseStore::purchase(const std::string& productId) {
    record("purchase", {{"product", productId}});
    // Taken out at once, so the failure applies to one purchase only.
    std::optional<std::string> failure = std::exchange(failure_, std::nullopt);
    // The answer can outlive the store; once alive_ is gone, the closure returns before touching
    // `this`.
    std::weak_ptr<bool> alive = alive_;
    answerLater(world_, 0, [this, alive, productId, failure] {
        if (alive.expired()) return;
        if (failure)
            purchaseFailed.raise(productId, *failure);
        else
            purchaseSucceeded.raise(productId);
    });
}

}  // namespace platform
