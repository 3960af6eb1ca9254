// A scripted way into an online search: `quilogrubble --find-player <kingdom>`
// stores the kingdom on the player once the hub has first loaded and takes
// the Play button's road to the search screen (HUB_TO_MATCHMAKING) a moment
// later. Tests and soaks of online play start their processes with it.
#pragma once

#include <cstdint>

#include "engine/subscription.h"

namespace app {

// Held by the application root for the run; the wait for the hub ends with it.
class SearchAtHub {
public:
    static constexpr float kHubSettleSeconds = 0.5f;
    // Once; -1 cancels.
    void Request(int kingdom);

private:
    void onHubLoaded();
    int pending_ = -1;
    eng::Subscription hub_;
};

}  // namespace app
