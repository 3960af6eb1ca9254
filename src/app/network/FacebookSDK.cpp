/*
 * Records the SDK, then reports an activation at once if it is ready, or else installs the cover
 * listener and starts it, reporting the activation on success.
 */
#include "app/network/FacebookSDK.h"

#include "engine/log.h"
#include "engine/world.h"

namespace app {

void FacebookSDK::Initialize(platform::Facebook& facebook, eng::World* world) {
    sdk_ = &facebook;
    if (facebook.isInitialized()) {
        facebook.activateApp();
        return;
    }
    facebook.setCoverListener([world](bool covered) {
        if (world) world->setTimeScale(covered ? 0.0f : 1.0f);
    });
    facebook.init([&facebook](bool ok) {
        if (ok)
            facebook.activateApp();
        else
            eng::Log::error("Failed to Initialize the Facebook SDK.");
    });
}

}  // namespace app
