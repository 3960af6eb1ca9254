// A scripted way into an online search: `quilogrubble --find-player <kingdom>`
// stores the kingdom on the player once the hub has first loaded and takes
// the Play button's road to the search screen (HUB_TO_MATCHMAKING) a moment
// later. Tests and soaks of online play start their processes with it.
#pragma once

#include <cstdint>

#include "engine/subscription.h"

namespace app {

class SearchAtHub {
public:
    static constexpr float kHubSettleSeconds = 0.5f;
    // Once; -1 cancels.
    static void Request(int kingdom);

private:
    static void onHubLoaded();
    static inline int pending_ = -1;
    static inline eng::Subscription hub_;
};

}  // namespace app
