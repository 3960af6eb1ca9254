#include "app/network/FacebookSDK.h"

#include "engine/log.h"

namespace app {

void FacebookSDK::Initialize(platform::Facebook& facebook) {
    sdk_ = &facebook;
    if (facebook.isInitialized()) {
        facebook.activateApp();
        return;
    }
    facebook.init([&facebook](bool ok) {
        if (ok)
            facebook.activateApp();
        else
            eng::Log::error("Failed to Initialize the Facebook SDK.");
    });
}

}  // namespace app
