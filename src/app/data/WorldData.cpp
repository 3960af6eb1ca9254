#include "app/data/WorldData.h"

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/InventoryData.h"

namespace app {

double WorldData::GetIdleMinutes() const {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    const int base = remote ? remote->IdleGameBaseTimeMinutes() : 1;
    const double minutes = static_cast<double>(id) * base;
    return minutes <= 0 ? 1.0 : minutes;
}

KingdomSaveData* WorldData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetKingdomData(id) : nullptr;
}

}  // namespace app
