/*
 * Manages a truck's unlock state, level rules and equipped recipes. The level gives the tier, and
 * the tier limits how many recipes fit; equipping and unequipping change the list, mark the truck
 * dirty and then tell the listeners. Validate restores what a truck of the manifest must have,
 * without marking anything.
 */
#include "app/data/save/TruckSaveData.h"

#include <algorithm>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/CollectionRules.h"

namespace app {

using platform::AnalyticsParameter;

namespace {

bool isDefaultTruck(int id) {
    const auto& ids = Database::DEFAULT_TRUCK_IDS;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int savedRecipeLevel(int recipeId) {
    InventoryData* inventory = Database::InventoryData();
    // Without an inventory record the level is reported as 1, the lowest.
    return inventory ? inventory->GetRecipeData(recipeId).Level() : 1;
}

}  // namespace

bool TruckSaveData::Unlocked() {
    // Reading can therefore change the record, but only once: after the unlock the first test
    // fails.
    if (!unlocked && isDefaultTruck(id)) setUnlocked(true);
    return unlocked;
}

int TruckSaveData::maxLevel() {
    return collection::remoteSettings().MaxTruckLevel();
}

// Level 6 gives (6 - 1) % 3 = 2, the third clip; from level 10 on no clip plays.
void TruckSaveData::playUpgrade(int level) {
    // Three clips, in turn: levels 1, 4, 7 the first, and so on.
    if (level <= 9) CollectionFeedback::play("sfxUITruckUpgrade", (level - 1) % 3);
}

collection::ItemKind TruckSaveData::eventKind() {
    return collection::kTruckKind;
}

int TruckSaveData::CalculateTier(int level) {
    const RemoteSettingsData& remote = collection::remoteSettings();
    return collection::tierOf(level, remote.MaxTruckLevel(), remote.TruckLevelsPerTier());
}

void TruckSaveData::EquipRecipe(int recipeId) {
    // Tested before the slot count, so a recipe already on a full truck opens the already-equipped
    // prompt, not the one about full slots.
    if (std::find(recipeIDs.begin(), recipeIDs.end(), recipeId) != recipeIDs.end()) {
        CollectionFeedback::play("sfxUIErrorDefault");
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_RECIPE_ALREADY_EQUIPPED_OPEN);
        return;
    }
    // The tier is the slot count, and slot 0 counts too: at tier 2 a truck with one recipe takes
    // another, and with two it is refused.
    if (static_cast<int>(recipeIDs.size()) >= CalculateTier(level)) {
        CollectionFeedback::play("sfxUIErrorDefault");
        // The hook may be unset. It receives the recipe before the prompt opens, so the choice is
        // known by then.
        if (CollectionFeedback::selectRecipeForSlotPrompt)
            CollectionFeedback::selectRecipeForSlotPrompt(recipeId);
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_OPEN);
        return;
    }
    CollectionFeedback::play("sfxUIRecipeEquip");
    const std::string recipeName = collection::nameOf(Database::Recipes().get(recipeId));
    const std::string truckName = collection::nameOf(ManifestData());
    const int recipeLevel = savedRecipeLevel(recipeId);
    collection::logEvent("EquipRecipe",
                         {AnalyticsParameter::text("recipe_name", recipeName),
                          AnalyticsParameter::number("recipe_level", recipeLevel),
                          AnalyticsParameter::text("truck_name", truckName)},
                         "af_collection_equip_recipe",
                         {{"af_recipe_name", recipeName},
                          {"af_recipe_level", std::to_string(recipeLevel)},
                          {"af_truck_name", truckName}});
    recipeIDs.push_back(recipeId);
    setIsDirty(true);
    // Raised after the list has changed, so listeners that read RecipeIDs see the new recipe.
    OnEquip.raise(false);
}

void TruckSaveData::UnequipRecipe(int recipeId) {
    auto slot = std::find(recipeIDs.begin(), recipeIDs.end(), recipeId);
    // The refusal goes by position, not by recipe id, so whatever stands in slot 0 stays. On an
    // empty list begin equals end and the recipe counts as not found.
    if (slot == recipeIDs.end() || slot == recipeIDs.begin()) {
        eng::Log::warning("Cannot unequip recipe. It is the default or not found.");
        return;
    }
    // Later recipes move down one slot, so slot numbers held elsewhere no longer match.
    recipeIDs.erase(slot);
    setIsDirty(true);
    OnEquip.raise(false);
}

const TruckData* TruckSaveData::ManifestData() const {
    const TruckData* record = Database::Trucks().get(id);
    if (!record) eng::Log::error("No truck " + std::to_string(id) + ".");
    return record;
}

void TruckSaveData::Validate() {
    const TruckData* record = Database::Trucks().get(id);
    // A truck that the manifest lacks keeps its recipes and lock as loaded.
    if (!record) return;
    if (id <= kLastBuiltInTruckId) {
        // A missing own recipe goes in at the front and pushes the others up: {7, 9} with own
        // recipe 3 becomes {3, 7, 9}.
        const int own = record->DefaultRecipeID();
        if (std::find(recipeIDs.begin(), recipeIDs.end(), own) == recipeIDs.end())
            recipeIDs.insert(recipeIDs.begin(), own);
    }
    // Writes the field directly because Compare validates after setting the dirty flag; the setter
    // would mark a clean local copy dirty again.
    if (isDefaultTruck(id)) unlocked = true;
}

}  // namespace app
