// A recipe of the inventory with its upgrade level. (Fields only; the level
// rules, tier and events complete it.)
#pragma once

#include "app/data/save/CollectionItemSaveData.h"

namespace app {

class RecipeSaveData final : public CollectionItemSaveData {
public:
    RecipeSaveData() { Initialize(); }
    explicit RecipeSaveData(int itemId) { construct(itemId); }

    int Level() const { return level; }

    void Initialize() override {
        CollectionItemSaveData::Initialize();
        level = 1;
    }

    ENG_FIELDS_BASE(CollectionItemSaveData, level)

private:
    int level = 1;
};

}  // namespace app
