// The two questions about the player's hub tutorial progress that the match,
// hub, collection, results and campaign code ask. Without a player record
// (before the database exists) both answer false.
#pragma once

#include <optional>

#include "app/data/TUTORIAL_STEP.h"

namespace app {

class Tutorial {
public:
    // The step is among the player's finished tutorials.
    static bool HasCompleted(TUTORIAL_STEP step);
    // The player's current tutorial step is this one.
    static bool IsAt(TUTORIAL_STEP step);
    // Kingdoms 0, 2 and 4 open with a tutorial match until this step is
    // done; other kingdoms have none.
    static std::optional<TUTORIAL_STEP> KingdomTutorialStep(int kingdom);
    // Kingdom 0's swipe and turn-timer lessons run no move countdown.
    static bool HoldsMoveCountdown();
};

}  // namespace app
