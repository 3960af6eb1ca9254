#include "app/grid/view/BoardStage.h"

#include "app/match/MatchContext.h"
#include "app/match/MatchStage.h"

namespace app {

BoardStage* BoardStage::In(const eng::World& world) {
    // The context holds the stage as the match sees it; the same object
    // serves the board.
    const MatchContext* match = MatchContext::Of(world);
    return match ? dynamic_cast<BoardStage*>(match->stage.get()) : nullptr;
}

}  // namespace app
