// The analytics of a recipe entering Ready ("RecipeCharged") or Used
// ("RecipeFired"); every recipe object on the phone logs, the opponent's too.
#pragma once

#include "app/data/RecipeData.h"
#include "app/match/RecipeState.h"

namespace app {

// Nothing for the other states.
void LogRecipeStateAnalytics(const RecipeData& record, RecipeState entering, bool singlePlayer);

}  // namespace app
