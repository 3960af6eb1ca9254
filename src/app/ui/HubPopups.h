// The hub's greeting-popup queue as the screens see it: a popup screen
// raises MoveToNextFlow as it closes to release the next queued popup, and
// the settings screen has the queue decided afresh on the next hub visit.
// The screens own these; the hub root (states/GameStateHub) keeps the
// queue and subscribes.
#pragma once

#include "engine/event.h"

namespace app {

struct HubPopups {
    static inline eng::Event<> MoveToNextFlow;
    // The greeting popups were decided this run.
    static inline bool StackExecuted = false;
    static void ResetPopupStack() { StackExecuted = false; }
};

}  // namespace app
