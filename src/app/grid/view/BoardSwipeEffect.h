// A board-wide swipe animation as the board view places it: a line along a
// row or a column, or a slam. The recipes' board effect implements it; the
// view only says where and which.
#pragma once

#include "engine/math.h"

namespace app {

// Board-wide swipe animations of the wipes.
enum class BoardSwipe { Horizontal = 0, Vertical = 1, Slam = 2 };

class BoardSwipeEffect {
public:
    virtual ~BoardSwipeEffect() = default;
    virtual void PlayAnimationAt(eng::Vec2 worldPoint, BoardSwipe swipe) = 0;
};

}  // namespace app
