/*
 * Runs the computer's turn as a loop that lets the board settle, tries a recipe and otherwise
 * thinks and swaps. The match, the turn and the moves are checked again after the board settles
 * and after the think pause, since they can run out during a wait. PlayerProfileAI keeps the last
 * pause between calls.
 */
#include "app/match/AITurn.h"

#include "app/match/PlayerProfileAI.h"
#include "pw/random/Random.h"

namespace app {

namespace {

float waitBetween(float min, float max, const std::function<float()>& draw) {
    return min + (max - min) * draw();
}

}  // namespace

float AITurn::ThinkPause(int movesLeft, const std::function<float()>& draw) {
    // The last matching rule wins, each with a fresh draw: 2 moves left after a 0.8 s pause ends
    // in the 0..0.5 range, so a final draw of 0.5 waits 0.25 s.
    float wait = waitBetween(0, 1.25f, draw);
    if (movesLeft >= 1 && movesLeft <= 3) wait = waitBetween(0, 0.75f, draw);
    if (PlayerProfileAI::PreviousWaitTime() > 0.75f) wait = waitBetween(0, 0.5f, draw);
    PlayerProfileAI::setPreviousWaitTime(wait);
    return wait;
}

bool AITurn::Hesitates(int movesLeft, float skill, const std::function<float()>& draw) {
    if (movesLeft != 3 || skill >= 0.5f) return false;
    return draw() < 0.15f;
}

eng::Routine AITurn::Run(AITurnHooks hooks) {
    const std::function<float()> draw =
        hooks.draw ? hooks.draw : [] { return pw::Random::random(pw::Random::kDefaultSession); };
    auto over = [&] {
        return hooks.matchEnded() || hooks.movesLeft() <= 0 || !hooks.isTurnOwner();
    };
    for (;;) {
        if (hooks.movesLeft() <= 0) {
            co_await eng::endOfFrame();
            co_return;
        }
        co_await eng::waitUntil(hooks.boardReady);
        co_await eng::waitUntil(hooks.readyForAIAction);
        if (over()) co_return;
        co_await eng::waitSeconds(waitBetween(0.25f, 0.5f, draw));
        if (hooks.useRecipeIfPossible()) continue;

        co_await eng::waitSeconds(ThinkPause(hooks.movesLeft(), draw));
        if (over()) co_return;
        // Starting over spends no move, so the next round can hesitate again.
        if (Hesitates(hooks.movesLeft(), PlayerProfileAI::BaseSkill(), draw)) continue;
        if (!hooks.executeSwap(PlayerProfileAI::BaseSkill())) hooks.passMove();
    }
}

}  // namespace app
