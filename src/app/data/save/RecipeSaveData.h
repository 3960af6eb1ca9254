// A recipe of the inventory: unlocked, owned, its upgrade level (1 to the
// remote maximum) and the tier that follows from the level.
#pragma once

#include "app/data/save/CollectionItemSaveData.h"
#include "engine/event.h"

namespace app {

struct RecipeData;

class RecipeSaveData final : public CollectionItemSaveData {
public:
    static inline eng::Event<int, bool> OnUnlockedUpdated;  // (id, unlocked)
    static inline eng::Event<int, bool> OnOwnedUpdated;     // (id, unlocked)
    static inline eng::Event<int, int> OnLevelUpdated;      // (id, level)

    RecipeSaveData() { Initialize(); }
    explicit RecipeSaveData(int itemId) { construct(itemId); }

    // A first unlock also logs the unlock events; the event is raised always.
    void setUnlocked(bool value) override;
    void setOwned(bool value) override;

    int Level() const { return level; }
    // Outside 1..MaxRecipeLevel: ignored. Otherwise stores (also the same
    // level again), plays the upgrade sound, logs, raises OnLevelUpdated.
    void setLevel(int value);
    int Tier() const { return CalculateTier(level); }
    static int CalculateTier(int level);

    // The recipe's static record; null (with an error) when the manifest lacks it.
    const RecipeData* ManifestData() const;

    void Initialize() override {
        CollectionItemSaveData::Initialize();
        level = 1;
    }

    ENG_FIELDS_BASE(CollectionItemSaveData, level)

private:
    int level = 1;
};

}  // namespace app
