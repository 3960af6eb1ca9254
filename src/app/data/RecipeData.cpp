/*
 * Answers what a recipe costs, what charges it and what it does at each tier. Validate prepares a
 * loaded record: it zeroes negative counts, drops the cached tile lists, parses the effect texts
 * and fills empty tiers from the one below. The tier getters and cost methods then read that
 * state. Prices are worked out on each call from the current remote settings, and the upgrade
 * price also depends on the saved level.
 */
#include "app/data/RecipeData.h"

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/save/InventoryData.h"
#include "engine/log.h"

namespace app {

std::string RecipeData::GetName(int level) const {
    return level == 2 ? NameTier2() : level == 3 ? NameTier3() : NameTier1();
}

std::string RecipeData::GetDescription(int level) const {
    return level == 2 ? Description2() : level == 3 ? Description3() : Description1();
}

const std::string& RecipeData::GetSprite(int level) const {
    return level == 2 ? tier2Sprite : level == 3 ? tier3Sprite : tier1Sprite;
}

const RecipeEffectSets& RecipeData::GetEffectSets(int level) const {
    return level == 2 ? effectSets2_ : level == 3 ? effectSets3_ : effectSets1_;
}

int RecipeData::BaseCost() const {
    return ScaleRounded(baseCost, CurrentRemoteSettings().RecipePriceFactor());
}

// BaseCost already has the price factor applied and rounded. For example, with BaseCost 100,
// upgrade base 50, factor 0.25 and level 1: 100 + 50 + 12.5 = 162.5, which rounds to the even 162.
int RecipeData::GetUpgradeCost(int level) const {
    const RemoteSettingsData& remote = CurrentRemoteSettings();
    const float base = static_cast<float>(remote.RecipeUpgradeBaseCost());
    const float sum = (static_cast<float>(BaseCost()) + base) +
                      base * remote.RecipeUpgradeCostFactor() * static_cast<float>(level);
    return RoundHalfToEven(sum);
}

int RecipeData::UpgradeCost() const {
    // Without a save record the recipe is priced as level 1.
    const RecipeSaveData* save = SaveData();
    return GetUpgradeCost(save ? save->Level() : 1);
}

const std::vector<TileType>& RecipeData::TileTypes() const {
    // Empty doubles as "not built yet", so later changes to the counts don't show until Validate
    // clears the list. A recipe with no costs simply finds nothing again on each call.
    if (tileTypes_.empty()) {
        if (meat > 0) tileTypes_.push_back(TileType::TileMeat);
        if (plants > 0) tileTypes_.push_back(TileType::TileVeg);
        if (dairy > 0) tileTypes_.push_back(TileType::TileDairy);
        if (grains > 0) tileTypes_.push_back(TileType::TileGrain);
        if (candy > 0) tileTypes_.push_back(TileType::TileCandy);
    }
    return tileTypes_;
}

const eng::SerialMap<TileType, int>& RecipeData::ActivationCosts() const {
    // Zeros are inserted too, so once built the map is not empty and is not filled twice.
    if (activationCosts_.empty()) {
        activationCosts_.insert(TileType::TileMeat, meat);
        activationCosts_.insert(TileType::TileVeg, plants);
        activationCosts_.insert(TileType::TileDairy, dairy);
        activationCosts_.insert(TileType::TileGrain, grains);
        activationCosts_.insert(TileType::TileCandy, candy);
    }
    return activationCosts_;
}

void RecipeData::ParseEffectTexts() {
    ParseEffectSets(effectType1, effectSets1_);
    ParseEffectSets(effectType2, effectSets2_);
    ParseEffectSets(effectType3, effectSets3_);
}

RecipeSaveData* RecipeData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetRecipeData(id) : nullptr;
}

bool RecipeData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": recipe " + std::to_string(id);
    // Pointers let the loop write the repair back into the fields.
    for (auto [count, label] : {std::pair{&meat, "meat"},
                                {&plants, "plants"},
                                {&dairy, "dairy"},
                                {&grains, "grains"},
                                {&candy, "candy"},
                                {&baseCost, "baseCost"}}) {
        if (*count < 0) {
            eng::Log::warning(where + ": negative " + label + "; using 0");
            *count = 0;
        }
    }
    // Either cache may have been built from counts that were just repaired, so both start afresh.
    tileTypes_.clear();
    activationCosts_.clear();
    ParseEffectTexts();
    // Tier 1 has no tier below to borrow from. Passing this check also means the loop never
    // reaches tiers[-1]. An unreadable effect name does not end up here, since it still yields a
    // CONVERSION set.
    if (effectSets1_.empty()) {
        eng::Log::error(where + ": tier 1 has no effect");
        return false;
    }
    RecipeEffectSets* tiers[] = {&effectSets1_, &effectSets2_, &effectSets3_};
    for (int tier = 0; tier < 3; ++tier) {
        RecipeEffectSets& sets = *tiers[tier];
        if (sets.empty()) {
            // A tier without effects would leave the board waiting after the firing.
            eng::Log::warning(where + ": tier " + std::to_string(tier + 1) +
                              " has no effect; using the tier below");
            // Going upwards means the tier below is already filled and padded. If tiers 2 and 3
            // are both empty, both end up with tier 1's effects.
            sets = *tiers[tier - 1];
        }
        ValidateEffectSets(sets, where + " tier " + std::to_string(tier + 1));
        // One effect with a board handler is enough; a tier without any is logged but kept.
        bool acts = false;
        for (const RecipeEffectSet& set : sets)
            acts = acts || RecipeEffectHasHandler(set.Effect());
        if (!acts)
            eng::Log::warning(where + ": tier " + std::to_string(tier + 1) +
                              " has no effect that changes the board");
    }
    if (TotalActivationCost() == 0) eng::Log::warning(where + ": charges from no tile");
    return true;
}

}  // namespace app
