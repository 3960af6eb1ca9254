// The least the application shell needs of the Google Play account code: its
// start-up. The sign-in and its events join it here.
#pragma once

#include "platform/googleplay/GooglePlayGames.h"

namespace app {

class GooglePlayAccount {
public:
    // With the phone's play services present: switch on the sign-in with an
    // id token and no server code. Otherwise nothing.
    static void Initialize(platform::GooglePlayGames& games);
};

}  // namespace app
