#include "app/match/AIRecipeChoice.h"

#include <algorithm>
#include <array>

namespace app {

namespace {
constexpr std::array kNotOnLastMove = {0, 3, 4, 5, 6, 12, 14, 18};
constexpr std::array kOnlyOnLastMove = {10, 16, 17};

template <class List>
bool contains(const List& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

bool AIRecipeChoice::AllowedWithMovesLeft(int recipeId, int movesLeft) {
    if (movesLeft == 1) return !contains(kNotOnLastMove, recipeId);
    if (movesLeft == 2 || movesLeft == 3) return !contains(kOnlyOnLastMove, recipeId);
    return false;
}

bool AIRecipeChoice::UseRecipeIfPossible(const std::vector<Candidate>& ready, int movesLeft,
                                         float skill, const std::function<float()>& draw) {
    if (ready.empty()) return false;
    const int count = static_cast<int>(ready.size());
    const int pick = std::clamp(static_cast<int>(static_cast<float>(count) * draw()), 0, count - 1);
    const Candidate& recipe = ready[static_cast<std::size_t>(pick)];
    if (!AllowedWithMovesLeft(recipe.recipeId, movesLeft)) return false;
    if (skill < 0.75f && draw() > 0.5f) return false;
    // A refused tap is not a firing: the computer goes on to swap instead of
    // tapping the same recipe until its move timer runs out.
    if (recipe.tryClick) return recipe.tryClick();
    if (recipe.click) recipe.click();
    return true;
}

}  // namespace app
