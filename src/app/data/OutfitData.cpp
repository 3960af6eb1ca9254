/*
 * Gives an outfit its price and save record and checks it at load. The price scales one shared
 * base by the remote factor; the save record is looked up live.
 */
#include "app/data/OutfitData.h"

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/save/InventoryData.h"
#include "engine/log.h"

namespace app {

int OutfitData::BaseCost() const {
    return ScaleRounded(kOutfitBaseCost, CurrentRemoteSettings().OutfitPriceFactor());
}

OutfitSaveData* OutfitData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetOutfitData(id) : nullptr;
}

bool OutfitData::Validate(std::string_view manifest) {
    // Nothing can stand in for a missing package, so the outfit is refused, not repaired.
    if (AssetBundlePath.empty()) {
        eng::Log::error(std::string(manifest) + ": outfit " + std::to_string(id) +
                        " has no asset package path");
        return false;
    }
    return true;
}

}  // namespace app
