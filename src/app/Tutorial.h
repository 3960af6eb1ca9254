// The two questions about the player's hub tutorial progress that the match,
// hub, collection, results and campaign code ask. Without a player record
// (before the database exists) both answer false.
#pragma once

#include "app/data/TUTORIAL_STEP.h"

namespace app {

class Tutorial {
public:
    // The step is among the player's finished tutorials.
    static bool HasCompleted(TUTORIAL_STEP step);
    // The player's current tutorial step is this one.
    static bool IsAt(TUTORIAL_STEP step);
};

}  // namespace app
