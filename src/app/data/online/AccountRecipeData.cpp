/*
 * Picks recipes with two overlapping tests, so zones below 0 or above 7 pass both; a recipe the
 * city lacks is left out.
 */
#include "app/data/online/AccountRecipeData.h"

namespace app {

std::vector<AccountRecipeData> CityRecipesForZone(const std::vector<int>& ids, int zone) {
    std::vector<AccountRecipeData> list;
    const bool first = zone < 4 || zone > 7;
    const bool second = zone > 3 || zone < 0;
    if (first && !ids.empty()) list.emplace_back(ids[0], 2);
    if (second && ids.size() > 1) list.emplace_back(ids[1], 2);
    return list;
}

}  // namespace app
