#include "app/grid/view/BoardOnline.h"

#include "app/match/MatchOnline.h"

namespace app {

BoardOnline* BoardOnline::In(const eng::World& world) {
    // The world's online layer serves the board as well as the match.
    return dynamic_cast<BoardOnline*>(MatchOnline::In(world));
}

}  // namespace app
