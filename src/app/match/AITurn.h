// The computer's turn: a per-frame routine that waits for the board and the
// battle scene to settle, sometimes fires a recipe and otherwise makes a
// swap, until its moves, its turn or the match run out. Everything it needs
// of the match comes in as hooks, so the turn cycle, the headless runner and
// the tests drive the same routine. Its own draws use "def".
#pragma once

#include <functional>

#include "engine/routine.h"

namespace app {

struct AITurnHooks {
    std::function<int()> movesLeft;
    // No grid action running and no recipe queued.
    std::function<bool()> boardReady;
    // The battle scene is not serving.
    std::function<bool()> readyForAIAction = [] { return true; };
    std::function<bool()> matchEnded = [] { return false; };
    std::function<bool()> isTurnOwner = [] { return true; };
    // True when a recipe was fired (also when its click was refused).
    std::function<bool()> useRecipeIfPossible = [] { return false; };
    // Chooses and performs a swap; false when the board has none to offer.
    std::function<bool(float skill)> executeSwap;
    // A move given up because no swap exists (the board cannot be played).
    std::function<void()> passMove = [] {};
    // Uniform in [0, 1); "def" when empty.
    std::function<float()> draw;
};

class AITurn {
public:
    // The routine; start it on a component of the gameplay scene.
    static eng::Routine Run(AITurnHooks hooks);

    // The pause before a move: 0..1.25 s, 0..0.75 s with 1 to 3 moves left,
    // 0..0.5 s after a pause above 0.75 s. Stored as the previous pause.
    static float ThinkPause(int movesLeft, const std::function<float()>& draw);
    // With exactly 3 moves left a skill below 0.5 sometimes waits once more.
    static bool Hesitates(int movesLeft, float skill, const std::function<float()>& draw);
};

}  // namespace app
