// A campaign city: its level nodes, games played and reward tier. Changes to
// the nodes themselves mark nothing: the screens that make them mark the city.
#pragma once

#include <vector>

#include "app/data/save/CityDataNode.h"
#include "app/data/save/InventoryItemSaveData.h"
#include "engine/event.h"

namespace app {

struct SinglePlayerCityData;

class SinglePlayerCitySaveData final : public InventoryItemSaveData {
public:
    // (id, unlocked) after every unlock change.
    static inline eng::Event<int, bool> OnUnlockedUpdated;

    SinglePlayerCitySaveData() { Initialize(); }
    explicit SinglePlayerCitySaveData(int itemId) { construct(itemId); }

    std::vector<CityDataNode>& ZoneNodes() { return zoneNodes; }
    int TotalGamesPlayed() const { return totalGamesPlayed; }
    int RewardTier() const { return rewardTier; }
    void setTotalGamesPlayed(int value);
    void setRewardTier(int value);

    // Stores and marks dirty; the newly-unlocked mark is left as it is.
    void setUnlocked(bool value) override;

    // The city's static record; null when the manifest lacks it.
    const SinglePlayerCityData* ManifestData() const;

    // One node per follower value, unless the city already has nodes.
    void PopulateZoneNodes(const std::vector<int>& followerValues);

    void Initialize() override {
        InventoryItemSaveData::Initialize();
        rewardTier = 0;
        totalGamesPlayed = 0;
        zoneNodes.clear();
    }

    ENG_FIELDS_BASE(InventoryItemSaveData, zoneNodes, totalGamesPlayed, rewardTier)

private:
    std::vector<CityDataNode> zoneNodes;
    int totalGamesPlayed = 0;
    int rewardTier = 0;
};

}  // namespace app
