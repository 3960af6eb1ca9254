#include "app/recipes/RecipeStage.h"

#include "app/match/MatchContext.h"
#include "app/match/MatchStage.h"

namespace app {

// The context holds the stage as the match sees it; the same object serves
// the recipes.
RecipeStage* RecipeStage::In(const eng::World& world) {
    const MatchContext* match = MatchContext::Of(world);
    return match ? dynamic_cast<RecipeStage*>(match->stage.get()) : nullptr;
}

}  // namespace app
