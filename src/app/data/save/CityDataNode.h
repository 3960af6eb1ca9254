// One level node of a campaign city as the single-player save writes it.
// A match's end is recorded on it: any end opens the next node, a win
// clears it (and drops any replay price), a loss on a node never cleared
// sets the coins a replay costs.
#pragma once

#include "engine/json/fields.h"

namespace app {

enum class SINGLE_PLAYER_NODE_STATE { NEUTRAL = 0, CLEARED = 1, FAILED = 2 };

struct CityDataNode {
    bool IsCleared = false;
    bool UnlockNextNode = false;
    int NumStars = 0;
    int CoinRequirementToStart = 0;
    int FollowerValue = 0;

    CityDataNode() = default;
    explicit CityDataNode(int followerValue) : FollowerValue(followerValue) {}

    // Cleared wins over a price; a price alone means a loss to pay for.
    SINGLE_PLAYER_NODE_STATE State() const {
        if (IsCleared) return SINGLE_PLAYER_NODE_STATE::CLEARED;
        return IsFailed() ? SINGLE_PLAYER_NODE_STATE::FAILED : SINGLE_PLAYER_NODE_STATE::NEUTRAL;
    }
    bool IsFailed() const { return CoinRequirementToStart > 0; }
    // Nothing to check: the map calls it for every node it lays out.
    void ValidateNodeInfo() const {}

    // Only the node changes: the caller marks the city and saves. The price
    // is ceil((city + 1) / 3) x the remote cost factor.
    void SetNodeClearedState(bool pVictory, int currentCityId, float costFactor);

    ENG_FIELDS(IsCleared, UnlockNextNode, NumStars, CoinRequirementToStart, FollowerValue)
};

}  // namespace app
