// A tutorial step's popup starts, and a step completes (the saved step has
// already moved on then). The tutorial popup raises them; the board view,
// the likes meter, the recipe manager, the collection and the turn
// intermission hear them, all areas below the popup's, so they live here.
#pragma once

#include "engine/event.h"

namespace app {

struct TutorialStepEvents {
    static inline eng::Event<> BeginTutorialStep;
    static inline eng::Event<> CompleteTutorialStep;
};

}  // namespace app
