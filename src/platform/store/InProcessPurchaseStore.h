// In-app purchases without a store: every purchase is recorded and
// succeeds on the next frame of the world it is given (inside the call
// without one), unless told to fail. Prices are the ones set here. It lives
// on the device, so it needs no internet unless a test says so.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/CallRecorder.h"
#include "platform/store/PurchaseStore.h"

namespace eng {
class World;
}

namespace platform {

class InProcessPurchaseStore : public PurchaseStore, public CallRecorder {
public:
    InProcessPurchaseStore() : CallRecorder("store") {}
    ~InProcessPurchaseStore() override { *alive_ = false; }

    void setWorld(eng::World* world) { world_ = world; }
    void setNeedsInternet(bool needs) { needsInternet_ = needs; }
    void setPrice(const std::string& productId, std::string price) {
        prices_[productId] = std::move(price);
    }
    // The next purchase fails with this reason.
    void failNextPurchase(std::string why) { failure_ = std::move(why); }

    bool needsInternet() const override { return needsInternet_; }
    std::string localizedPrice(const std::string& productId) const override;
    void purchase(const std::string& productId) override;

private:
    eng::World* world_ = nullptr;
    bool needsInternet_ = false;
    std::map<std::string, std::string> prices_;
    std::optional<std::string> failure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
