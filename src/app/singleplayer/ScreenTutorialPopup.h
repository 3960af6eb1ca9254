// The least the match needs of the tutorial popup: its two class-wide
// events, raised when a step's popup starts and when a step completes (the
// saved step has already moved on then). The recipe manager lifts its first
// button above the overlay on them. The popup screen replaces this.
#pragma once

#include "engine/event.h"

namespace app {

class ScreenTutorialPopup {
public:
    static inline eng::Event<> BeginTutorialStep;
    static inline eng::Event<> CompleteTutorialStep;
};

}  // namespace app
