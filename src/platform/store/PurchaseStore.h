// The app store's in-app purchases: buy a product by its id; the answer
// comes later, on the main thread, as one of the two events. The store
// tells whether reaching it needs the public internet (a phone's store
// does), so the shop knows when to check the connection first.
#pragma once

#include <string>

#include "engine/event.h"

namespace platform {

class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;

    virtual bool needsInternet() const = 0;
    // The product's price as the store shows it ("" when unknown).
    virtual std::string localizedPrice(const std::string& productId) const = 0;
    virtual void purchase(const std::string& productId) = 0;

    eng::Event<const std::string&> purchaseSucceeded;                   // product id
    eng::Event<const std::string&, const std::string&> purchaseFailed;  // product id, why
};

}  // namespace platform
