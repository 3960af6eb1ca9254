// The least the application shell needs of the Facebook account code: its
// start-up. Log-in, the access token and the social graph join it here.
#pragma once

#include "platform/facebook/Facebook.h"

namespace app {

class FacebookSDK {
public:
    // Reports an app activation when the SDK is ready; otherwise starts it and
    // reports the activation when it has started, or logs the failure.
    static void Initialize(platform::Facebook& facebook);
};

}  // namespace app
