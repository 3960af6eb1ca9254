// The least the match needs of the tutorial popup: its two class-wide
// events, raised when a step's popup starts and when a step completes (the
// saved step has already moved on then). The recipe manager lifts its first
// button above the overlay on them. The popup screen replaces this.
#pragma once

#include "app/recipes/TutorialStepEvents.h"
#include "engine/event.h"

namespace app {

class ScreenTutorialPopup {
public:
    // The recipes' events.
    static inline eng::Event<>& BeginTutorialStep = TutorialStepEvents::BeginTutorialStep;
    static inline eng::Event<>& CompleteTutorialStep = TutorialStepEvents::CompleteTutorialStep;
};

}  // namespace app
