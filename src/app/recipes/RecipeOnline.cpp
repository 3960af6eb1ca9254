#include "app/recipes/RecipeOnline.h"

#include "app/match/MatchOnline.h"

namespace app {

// The world's online layer serves the recipes as well as the match.
RecipeOnline* RecipeOnline::In(const eng::World& world) {
    return dynamic_cast<RecipeOnline*>(MatchOnline::In(world));
}

}  // namespace app
