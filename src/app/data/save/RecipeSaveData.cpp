/*
 * Supplies what is particular to recipes among the levelled items: level cap, upgrade sound, event
 * kind and tier. Cap and tier step are read from the remote settings at each call, not kept in the
 * record.
 */
#include "app/data/save/RecipeSaveData.h"

#include <string>

#include "app/data/Database.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/CollectionRules.h"

namespace app {

int RecipeSaveData::maxLevel() {
    return collection::remoteSettings().MaxRecipeLevel();
}

void RecipeSaveData::playUpgrade(int /*level*/) {
    CollectionFeedback::play("sfxUIRecipeUpgrade");
}

collection::ItemKind RecipeSaveData::eventKind() {
    return collection::kRecipeKind;
}

int RecipeSaveData::CalculateTier(int level) {
    const RemoteSettingsData& remote = collection::remoteSettings();
    // The tier is worked out from the level and is not a saved field, so the two cannot drift
    // apart.
    return collection::tierOf(level, remote.MaxRecipeLevel(), remote.RecipeLevelsPerTier());
}

const RecipeData* RecipeSaveData::ManifestData() const {
    const RecipeData* record = Database::Recipes().get(id);
    if (!record) eng::Log::error("No recipe " + std::to_string(id) + ".");
    return record;
}

}  // namespace app
