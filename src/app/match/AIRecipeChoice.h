// Whether the computer fires one of its ready recipes now. Some recipes are
// wasted on the last move of a turn and some only pay off on it; with more
// than three moves left (never in a normal turn) it keeps them all.
#pragma once

#include <functional>
#include <vector>

namespace app {

class AIRecipeChoice {
public:
    struct Candidate {
        int recipeId = -1;
        // Fires the recipe (a move spent, the effect queued on the board).
        std::function<void()> click;
        // The same, answering whether the recipe took the tap; used in place
        // of click when set. A refusal does not count as fired.
        std::function<bool()> tryClick;
    };

    // Whether the recipe may be fired with these moves left.
    static bool AllowedWithMovesLeft(int recipeId, int movesLeft);
    // Picks one of the ready recipes (slot order) and fires it when allowed and
    // the skill (or a coin toss) says so. True when one was fired; false
    // when none was picked or the picked recipe refused the tap.
    static bool UseRecipeIfPossible(const std::vector<Candidate>& ready, int movesLeft, float skill,
                                    const std::function<float()>& draw);
};

}  // namespace app
