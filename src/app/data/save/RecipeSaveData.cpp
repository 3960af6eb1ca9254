#include "app/data/save/RecipeSaveData.h"

#include <string>

#include "app/data/Database.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/CollectionRules.h"

namespace app {

void RecipeSaveData::setUnlocked(bool value) {
    if (!unlocked && value)
        collection::logUnlock(collection::kRecipeKind, collection::nameOf(ManifestData()));
    CollectionItemSaveData::setUnlocked(value);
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
    collection::logLevel(collection::kRecipeKind, collection::nameOf(ManifestData()), level,
                         maxLevel);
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
