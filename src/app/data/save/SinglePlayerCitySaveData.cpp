/*
 * Changes a campaign city's saved progress. The setters store first and then mark the city, and
 * that mark is what makes the whole campaign record count as dirty.
 */
#include "app/data/save/SinglePlayerCitySaveData.h"

#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"

namespace app {

void SinglePlayerCitySaveData::setTotalGamesPlayed(int value) {
    totalGamesPlayed = value;
    setIsDirty(true);
}

void SinglePlayerCitySaveData::setRewardTier(int value) {
    rewardTier = value;
    setIsDirty(true);
}

void SinglePlayerCitySaveData::setUnlocked(bool value) {
    unlocked = value;
    setIsDirty(true);
    // Raised last, so listeners find the new state already stored and marked; setting the same
    // value again raises it too.
    OnUnlockedUpdated.raise(id, unlocked);
}

const SinglePlayerCityData* SinglePlayerCitySaveData::ManifestData() const {
    return Database::Cities().get(id);
}

void SinglePlayerCitySaveData::PopulateZoneNodes(const std::vector<int>& followerValues) {
    if (!zoneNodes.empty()) return;  // keep the progress already made
    zoneNodes.reserve(followerValues.size());
    // Node order follows the values: {10, 25} gives a node made from 10, then one from 25.
    for (int value : followerValues)
        zoneNodes.emplace_back(value);
}

}  // namespace app
