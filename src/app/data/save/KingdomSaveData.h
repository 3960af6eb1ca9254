// A kingdom's progress: unlocked, stars, wins, games, reward tier, the truck
// idling here and the end of its current idle run.
#pragma once

#include <string>

#include "app/data/save/InventoryItemSaveData.h"
#include "engine/event.h"

namespace app {

class TruckSaveData;
struct WorldData;

class KingdomSaveData final : public InventoryItemSaveData {
public:
    static inline eng::Event<int, bool> OnUnlockedUpdated;  // (id, unlocked)

    KingdomSaveData() { Initialize(); }
    explicit KingdomSaveData(int itemId) { construct(itemId); }

    // A locked kingdom past the first unlocks (through the setter) once the
    // previous kingdom holds the stars it needs to progress.
    bool Unlocked() override;
    // Stores, marks dirty, raises OnUnlockedUpdated; the new mark is left alone.
    void setUnlocked(bool value) override;

    int AssignedTruckID() const { return assignedTruckID; }
    // Raises OnEquip(true), also for -1.
    void setAssignedTruckID(int truckId);
    bool HasTruck() const { return assignedTruckID != -1; }
    // The assigned truck's record in the live inventory (made when missing);
    // null when no truck is assigned or before the saves exist.
    TruckSaveData* GetTruck() const;

    int Wins() const { return wins; }
    int Stars() const { return stars; }
    int TotalGamesPlayed() const { return totalGamesPlayed; }
    int RewardTier() const { return rewardTier; }
    const std::string& IdleGameEndDate() const { return idleGameEndDate; }
    void setWins(int value) { store(wins, value); }
    void setStars(int value) { store(stars, value); }
    void setTotalGamesPlayed(int value) { store(totalGamesPlayed, value); }
    void setRewardTier(int value) { store(rewardTier, value); }
    void setIdleGameEndDate(std::string text) { store(idleGameEndDate, std::move(text)); }
    // A run is pending (or finished and not collected) while an end date is set.
    bool IsIdling() const { return !idleGameEndDate.empty(); }

    // The kingdom's static record; null (with an error) when the manifest lacks it.
    const WorldData* ManifestData() const;

    void Initialize() override {
        InventoryItemSaveData::Initialize();
        assignedTruckID = -1;
        wins = stars = totalGamesPlayed = rewardTier = 0;
        idleGameEndDate.clear();
    }

    ENG_FIELDS_BASE(InventoryItemSaveData, assignedTruckID, wins, stars, totalGamesPlayed,
                    rewardTier, idleGameEndDate)

private:
    template <class T>
    void store(T& field, T value) {
        field = std::move(value);
        setIsDirty(true);
    }

    int assignedTruckID = -1;
    int wins = 0;
    int stars = 0;
    int totalGamesPlayed = 0;
    int rewardTier = 0;
    std::string idleGameEndDate;
};

}  // namespace app
