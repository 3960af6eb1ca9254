// One level node of a campaign city as the single-player save writes it.
// (Fields only; the campaign's result rule completes it.)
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

    ENG_FIELDS(IsCleared, UnlockNextNode, NumStars, CoinRequirementToStart, FollowerValue)
};

}  // namespace app
