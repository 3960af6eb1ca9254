#include "app/data/save/KingdomSaveData.h"

#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"

namespace app {

TruckSaveData* KingdomSaveData::GetTruck() const {
    if (assignedTruckID == -1) return nullptr;
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetTruckData(assignedTruckID) : nullptr;
}

}  // namespace app
