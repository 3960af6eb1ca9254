// The board's touch-swipe control: swipes drive the left-stick directions
// that the swipe actions are bound to. A match start sets its sensitivity
// from the remote settings.
#pragma once

#include "pw/input/TouchSwipe.h"

namespace app {

class SwipeController : public pw::TouchSwipe {};

}  // namespace app
