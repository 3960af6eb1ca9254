/*
 * Decides whether a player has won, spends its moves and draws how many cascades follow a move.
 * The board, timer bar and online layer are reached through the player's manager, so their uses
 * allow for a player without one. The cascade chance carries over between calls, so earlier moves
 * affect later counts.
 */
#include "app/match/Player.h"

#include <algorithm>

#include "app/common/AppState.h"
#include "app/data/RemoteGameplayData.h"
#include "app/grid/GridTypes.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/match/MatchOnline.h"
#include "app/match/MatchRecipe.h"
#include "app/match/MatchTurnTimer.h"
#include "app/match/PlayerManager.h"
#include "app/match/PlayerProfileAI.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"

namespace app {

MatchOnline* Player::Online() const {
    return manager_ ? manager_->Online() : nullptr;
}

bool Player::DidWin() const {
    if (didWin_) return true;
    const VirtualGrid* board = manager_ ? manager_->Board() : nullptr;
    // Tested before the score, so points can't win the tutorial board for the computer; only
    // didWin_ above overrides this.
    if (IsAI() && dynamic_cast<const VirtualGridTutorial*>(board)) return false;
    if (singlePlayer_ || AppState::isSinglePlayerFlow) return score_.DidWinSinglePlayerLevel();
    if (winThreshold_ > 0) return score_.Total() >= winThreshold_;
    return manager_ && score_.Total() >= manager_->GetWinThreshold();
}

void Player::UseMoveAction(bool hasTimeRunout) {
    hasMadeMoveThisTurn_ = true;
    if (moveActionsAvailable_ <= 0) return;
    --moveActionsAvailable_;
    if (manager_)
        if (MatchTurnTimer* timer = manager_->TurnTimer())
            timer->AdvanceTimer(moveActionsAvailable_, hasTimeRunout);
    if (moveActionsAvailable_ == 0)
        for (MatchRecipe* recipe : driven_)
            if (recipe && recipe->State() == RecipeState::Ready) recipe->Disable();
    // The computer sometimes answers a move made outside a running turn.
    const MatchOnline* online = Online();
    if ((online && online->IsActive()) || turnActive_) return;
    const float r = pw::Random::random(pw::Random::kDefaultSession);
    if (r > PlayerProfileAI::AnnoyanceLevel()) return;
    const float delay = pw::Random::randomFloat(0, 0.5f, pw::Random::kDefaultSession);
    // The callback captures nothing of this player, so it may fire after the player is gone.
    pw::Timer::start(
        [] {
            static constexpr FoodmojiType kMoods[] = {FoodmojiType::Angry, FoodmojiType::Anxious,
                                                      FoodmojiType::Sad, FoodmojiType::Silly};
            PlayerProfileAI::SendOutFoodmojiResponse(pw::Random::randomObject(kMoods));
        },
        delay);
}

void Player::setCascadeChance(float chance) {
    cascadeChance_ = std::clamp(chance, 0.0f, 1.0f);
}

// The result is a factor, t / (t + denominator): 0 at turn 0, 0.5 when t equals the denominator,
// then nearer 1, so late turns shrink the chance less.
float Player::DecreaseCascadeChance(const RemoteGameplayData& tuning, int turnCount) {
    const float t = static_cast<float>(turnCount);
    return 1.0f - 1.0f / (t / tuning.CascadeChanceDecreaseDenominator() + 1.0f);
}

int Player::CalculateNumCascades(const RemoteGameplayData& tuning, int turnCount) {
    int count = 0;
    // The failing draw is also taken from the level session. With turnCount equal to the
    // denominator, a chance of 0.8 falls to 0.4, then 0.2, and stays lowered after the return.
    while (count < tuning.CascadeComboCap()) {
        const float r = pw::Random::randomFloat(0, 1, LevelActions::RANDOM_SESSION_ID);
        if (r > cascadeChance_) break;
        setCascadeChance(cascadeChance_ * DecreaseCascadeChance(tuning, turnCount));
        ++count;
    }
    return count;
}

}  // namespace app
