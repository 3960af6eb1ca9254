/*
 * Turns a truck's record into what the game asks of it: prices scaled by the remote settings, the
 * saved level, and art from the truck's own package. Prices are worked out on each call and not
 * stored, so a change in the settings or the saved level shows at the next call. Both art getters
 * go through assetBundle_, which has to be open before a background can be had.
 */
#include "app/data/TruckData.h"

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/save/InventoryData.h"
#include "engine/assets/asset_package.h"
#include "engine/log.h"

namespace app {

const std::string& TruckData::GetSprite(int tier) const {
    return tier == 2 ? tier2Sprite : tier == 3 ? tier3Sprite : tier1Sprite;
}

std::string TruckData::GameplayBackgroundName(int tier) const {
    return gameplayBGAssetName + "_t" + std::to_string(tier);
}

int TruckData::BaseCost() const {
    return ScaleRounded(baseCost, CurrentRemoteSettings().TruckPriceFactor());
}

// Grows in a straight line: base 100 and factor 0.5 give 100 at level 1, 150 at level 2 and 200 at
// level 3. Levels count from 1; a lower one would come out under the base.
int TruckData::GetUpgradeCost(int level) const {
    const RemoteSettingsData& remote = CurrentRemoteSettings();
    const float base = static_cast<float>(remote.TruckUpgradeBaseCost());
    return RoundHalfToEven(base +
                           base * remote.TruckUpgradeCostFactor() * static_cast<float>(level - 1));
}

// Before the saves exist the price is that of level 1, the plain base.
int TruckData::UpgradeCost() const {
    const TruckSaveData* save = SaveData();
    return GetUpgradeCost(save ? save->Level() : 1);
}

TruckSaveData* TruckData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetTruckData(id) : nullptr;
}

bool TruckData::LoadAssetBundle(eng::AssetStore& store) const {
    return assetBundle_.Load(store, animationAssetPath, packageOwner());
}

std::shared_ptr<const eng::Template> TruckData::LoadAndGetTruckAnimationAsset(
    eng::AssetStore& store) const {
    if (!LoadAssetBundle(store)) return nullptr;
    return assetBundle_.LoadTemplate(animationAssetName);
}

// Takes no store, so it can't open the package by itself.
std::optional<eng::Sprite> TruckData::GetTruckGameplayBackgroundAsset(int tier) const {
    if (!assetBundle_.IsLoaded()) {
        eng::Log::error("Cannot load truck gameplay background for " + gameplayBGAssetName +
                        " without loading asset bundle first");
        return std::nullopt;
    }
    return assetBundle_.LoadSprite(GameplayBackgroundName(tier));
}

// Repairs bad numbers in place instead of rejecting the record, so the result is true in every
// case.
bool TruckData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": truck " + std::to_string(id);
    if (baseCost < 0) {
        eng::Log::warning(where + ": negative baseCost; using 0");
        baseCost = 0;
    }
    if (defaultRecipeID < 0) {
        eng::Log::error(where + ": defaultRecipeID " + std::to_string(defaultRecipeID) +
                        " is no recipe; using 0");
        defaultRecipeID = 0;
    }
    return true;
}

}  // namespace app
