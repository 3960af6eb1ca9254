// One equipped recipe of a match profile: its id and level (1 to 3). Both
// phones hold the same values for each player's recipes; the tier follows
// from the level by the collection's rule.
#pragma once

#include <vector>

#include "app/data/save/RecipeSaveData.h"

namespace app {

struct AccountRecipeData {
    int ID = 0;
    int Level = 1;

    AccountRecipeData() = default;
    AccountRecipeData(int id, int level) : ID(id), Level(level) {}

    int Tier() const { return RecipeSaveData::CalculateTier(Level); }
    bool operator==(const AccountRecipeData&) const = default;

    template <class V>
    void visitFields(V&& v) {
        v("id", ID);
        v("level", Level);
    }
};

// The campaign recipes of a single-player level, each at level 2: zones 0
// to 3 take the city's first recipe, 4 to 7 its second, the others both.
std::vector<AccountRecipeData> CityRecipesForZone(const std::vector<int>& cityRecipes, int zone);

}  // namespace app
