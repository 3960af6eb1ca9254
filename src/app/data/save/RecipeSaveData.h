// A recipe of the inventory: unlocked, owned, its upgrade level (1 to the
// remote maximum) and the tier that follows from the level.
#pragma once

#include "app/data/save/LevelledItemSaveData.h"

namespace app {

struct RecipeData;

class RecipeSaveData final : public LevelledItemSaveData<RecipeSaveData> {
public:
    RecipeSaveData() { Initialize(); }
    explicit RecipeSaveData(int itemId) { construct(itemId); }

    static int CalculateTier(int level);

    // The recipe's static record; null (with an error) when the manifest lacks it.
    const RecipeData* ManifestData() const;

    ENG_FIELDS_BASE(CollectionItemSaveData, level)

private:
    friend class LevelledItemSaveData<RecipeSaveData>;
    // Levels go up to the remote MaxRecipeLevel; every upgrade plays one sound.
    static int maxLevel();
    static void playUpgrade(int level);
    static collection::ItemKind eventKind();
};

}  // namespace app
