// A tutorial step's popup starts, and a step completes (the saved step has
// already moved on then): the recipe manager lifts its first button above
// the overlay on them. The recipes own the events; the tutorial popup
// raises them.
#pragma once

#include "engine/event.h"

namespace app {

struct TutorialStepEvents {
    static inline eng::Event<> BeginTutorialStep;
    static inline eng::Event<> CompleteTutorialStep;
};

}  // namespace app
