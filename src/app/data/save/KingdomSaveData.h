// A kingdom's progress: stars, games, reward tier, idle truck and run end.
// (Fields only; the unlock rule and setters complete it.)
#pragma once

#include <string>

#include "app/data/save/InventoryItemSaveData.h"

namespace app {

class TruckSaveData;

class KingdomSaveData final : public InventoryItemSaveData {
public:
    KingdomSaveData() { Initialize(); }
    explicit KingdomSaveData(int itemId) { construct(itemId); }

    int AssignedTruckID() const { return assignedTruckID; }
    // The assigned truck's record in the live inventory (made when missing);
    // null when no truck is assigned or before the saves exist.
    TruckSaveData* GetTruck() const;
    int Wins() const { return wins; }
    int Stars() const { return stars; }
    int TotalGamesPlayed() const { return totalGamesPlayed; }
    int RewardTier() const { return rewardTier; }
    const std::string& IdleGameEndDate() const { return idleGameEndDate; }
    void setIdleGameEndDate(std::string text) {
        idleGameEndDate = std::move(text);
        setIsDirty(true);
    }
    // A run is pending (or finished and not collected) while an end date is set.
    bool IsIdling() const { return !idleGameEndDate.empty(); }

    void Initialize() override {
        InventoryItemSaveData::Initialize();
        assignedTruckID = -1;
        wins = stars = totalGamesPlayed = rewardTier = 0;
        idleGameEndDate.clear();
    }

    ENG_FIELDS_BASE(InventoryItemSaveData, assignedTruckID, wins, stars, totalGamesPlayed,
                    rewardTier, idleGameEndDate)

private:
    int assignedTruckID = -1;
    int wins = 0;
    int stars = 0;
    int totalGamesPlayed = 0;
    int rewardTier = 0;
    std::string idleGameEndDate;
};

}  // namespace app
