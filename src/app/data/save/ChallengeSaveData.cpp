/*
 * Updates a challenge's records in memory; nothing here marks a save dirty, so that is left to the
 * caller.
 */
#include "app/data/save/ChallengeSaveData.h"

#include <algorithm>

namespace app {

void ChallengeNodeSaveData::SetNodeClearedState(bool pVictory, int followerValue) {
    if (pVictory) {
        IsCleared = true;
        DiamondRequirementToStart = 0;
    } else if (!IsCleared) {
        // At least 10 diamonds, since a price of 0 would read as not failed.
        DiamondRequirementToStart = std::max(1, followerValue) * 10;
    }
}

bool ChallengeSaveData::FitNodes(std::size_t count) {
    if (nodes.size() == count) return false;
    nodes.resize(count);
    return true;
}

bool ChallengeSaveData::RewardGranted(int index) const {
    return std::find(rewardsGranted.begin(), rewardsGranted.end(), index) != rewardsGranted.end();
}

}  // namespace app
