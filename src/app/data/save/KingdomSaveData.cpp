#include "app/data/save/KingdomSaveData.h"

#include "app/data/Database.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"

namespace app {

bool KingdomSaveData::Unlocked() {
    if (unlocked || id == 0) return unlocked;
    const WorldData* previous = Database::Kingdoms().get(id - 1);
    if (!previous) {
        eng::Log::error("Kingdom " + std::to_string(id) + " has no previous kingdom " +
                        std::to_string(id - 1) + " in the kingdom manifest.");
        return unlocked;
    }
    // Read without making the item: adding to the dictionary here could move
    // this very record. A kingdom never played has no stars.
    const InventoryData* inventory = Database::InventoryData();
    const KingdomSaveData* progress = inventory ? inventory->kingdoms().get(id - 1) : nullptr;
    const int previousStars = progress ? progress->stars : 0;
    if (previous->StarsNeededToProgress() - previousStars > 0) return false;
    // The event's handlers may touch the inventory: answer without rereading.
    setUnlocked(true);
    return true;
}

void KingdomSaveData::setUnlocked(bool value) {
    unlocked = value;
    setIsDirty(true);
    OnUnlockedUpdated.raise(id, unlocked);
}

void KingdomSaveData::setAssignedTruckID(int truckId) {
    assignedTruckID = truckId;
    setIsDirty(true);
    OnEquip.raise(true);
}

TruckSaveData* KingdomSaveData::GetTruck() const {
    if (assignedTruckID == -1) return nullptr;
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetTruckData(assignedTruckID) : nullptr;
}

const WorldData* KingdomSaveData::ManifestData() const {
    const WorldData* record = Database::Kingdoms().get(id);
    if (!record) eng::Log::error("No kingdom " + std::to_string(id) + ".");
    return record;
}

}  // namespace app
