// The least the flows need of the board's touch-swipe control: the
// sensitivity a match start sets from the remote settings. The swipe reading
// itself replaces this.
#pragma once

#include "engine/component.h"

namespace app {

class SwipeController : public eng::Component {
public:
    float sensitivity = 1.0f;
};

}  // namespace app
