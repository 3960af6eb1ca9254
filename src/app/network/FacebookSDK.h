// The Facebook SDK's start-up, and the SDK the account code talks to: the
// one given to Initialize (the application root starts it at creation).
#pragma once

#include "platform/facebook/Facebook.h"

namespace eng {
class World;
}

namespace app {

class FacebookSDK {
public:
    // Reports an app activation when the SDK is ready; otherwise starts it and
    // reports the activation when it has started, or logs the failure.
    // While the SDK's own interface covers the game, the world's time
    // stands still.
    static void Initialize(platform::Facebook& facebook, eng::World* world = nullptr);

    // The SDK last initialised; null before that.
    static platform::Facebook* Sdk() { return sdk_; }
    static void setSdk(platform::Facebook* facebook) { sdk_ = facebook; }
    static void resetForTests() { sdk_ = nullptr; }

private:
    static inline platform::Facebook* sdk_ = nullptr;
};

}  // namespace app
