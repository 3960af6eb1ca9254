#include "app/data/save/RecipeSaveData.h"

#include <string>

#include "app/data/Database.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/CollectionRules.h"

namespace app {

using platform::AnalyticsParameter;

void RecipeSaveData::setUnlocked(bool value) {
    if (!unlocked && value) {
        newlyUnlocked = true;
        const std::string name = collection::nameOf(ManifestData());
        collection::logEvent("UnlockRecipe", {AnalyticsParameter::text("recipe_name", name)},
                             "af_collection_unlock_recipe", {{"af_recipe_name", name}});
    }
    unlocked = value;
    setIsDirty(true);
    OnUnlockedUpdated.raise(id, unlocked);
}

void RecipeSaveData::setOwned(bool value) {
    CollectionItemSaveData::setOwned(value);
    OnOwnedUpdated.raise(id, unlocked);
}

void RecipeSaveData::setLevel(int value) {
    const int maxLevel = collection::remoteSettings().MaxRecipeLevel();
    if (value < 1 || value > maxLevel) return;
    level = value;
    setIsDirty(true);
    CollectionFeedback::play("sfxUIRecipeUpgrade");
    const std::string name = collection::nameOf(ManifestData());
    if (level == maxLevel)
        collection::logEvent("MaxRecipe", {AnalyticsParameter::text("recipe_name", name)},
                             "af_collection_max_recipe", {{"af_recipe_name", name}});
    else
        collection::logEvent(
            "UpgradeRecipe",
            {AnalyticsParameter::text("recipe_name", name),
             AnalyticsParameter::number("recipe_level", level)},
            "af_collection_upgrade_recipe",
            {{"af_recipe_name", name}, {"af_recipe_level", std::to_string(level)}});
    OnLevelUpdated.raise(id, level);
}

int RecipeSaveData::CalculateTier(int level) {
    const RemoteSettingsData& remote = collection::remoteSettings();
    return collection::tierOf(level, remote.MaxRecipeLevel(), remote.RecipeLevelsPerTier());
}

const RecipeData* RecipeSaveData::ManifestData() const {
    const RecipeData* record = Database::Recipes().get(id);
    if (!record) eng::Log::error("No recipe " + std::to_string(id) + ".");
    return record;
}

}  // namespace app
