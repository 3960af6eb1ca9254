// A campaign city: its level nodes, games played and reward tier. (Fields and
// the dirty flag only; the setters and node building complete it.)
#pragma once

#include <vector>

#include "app/data/save/CityDataNode.h"
#include "app/data/save/InventoryItemSaveData.h"

namespace app {

class SinglePlayerCitySaveData final : public InventoryItemSaveData {
public:
    SinglePlayerCitySaveData() { Initialize(); }
    explicit SinglePlayerCitySaveData(int itemId) { construct(itemId); }

    std::vector<CityDataNode>& ZoneNodes() { return zoneNodes; }
    int TotalGamesPlayed() const { return totalGamesPlayed; }
    int RewardTier() const { return rewardTier; }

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
