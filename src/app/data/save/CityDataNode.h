// One level node of a campaign city as the single-player save writes it.
// A match's end is recorded on it: any end opens the next node, a win
// clears it, a loss on a node never cleared sets the coins a replay costs.
#pragma once

#include "engine/json/fields.h"

namespace app {

struct CityDataNode {
    bool IsCleared = false;
    bool UnlockNextNode = false;
    int NumStars = 0;
    int CoinRequirementToStart = 0;
    int FollowerValue = 0;

    CityDataNode() = default;
    explicit CityDataNode(int followerValue) : FollowerValue(followerValue) {}

    // Only the node changes: the caller marks the city and saves. The price
    // is ceil((city + 1) / 3) x the remote cost factor.
    void SetNodeClearedState(bool pVictory, int currentCityId, float costFactor);

    ENG_FIELDS(IsCleared, UnlockNextNode, NumStars, CoinRequirementToStart, FollowerValue)
};

}  // namespace app
