// A truck of the inventory: level, equipped recipes, idle kingdom. (Fields
// only; the equip, assignment and level rules complete it.)
#pragma once

#include <vector>

#include "app/data/save/CollectionItemSaveData.h"

namespace app {

class TruckSaveData final : public CollectionItemSaveData {
public:
    TruckSaveData() { Initialize(); }
    explicit TruckSaveData(int itemId) { construct(itemId); }

    int Level() const { return level; }
    const std::vector<int>& RecipeIDs() const { return recipeIDs; }
    int AssignedKingdomID() const { return assignedKingdomID; }

    void Initialize() override {
        CollectionItemSaveData::Initialize();
        level = 1;
        assignedKingdomID = -1;
        recipeIDs.clear();
    }

    ENG_FIELDS_BASE(CollectionItemSaveData, level, recipeIDs, assignedKingdomID)

private:
    int level = 1;
    std::vector<int> recipeIDs;
    int assignedKingdomID = -1;
};

}  // namespace app
