// The turn cycle: a turn's start and begin, the hand-over once the scene has
// settled, move time-outs and the other phone's recipe moves.
#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchOnline.h"
#include "app/match/MatchRecipes.h"
#include "app/match/MatchStage.h"
#include "app/match/MatchTurnTimer.h"
#include "app/match/PlayerManager.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"

namespace app {

void PlayerManager::SetupTurn() {
    using pw::scheduling::SchedulingManager;
    SchedulingManager::Cancel(TIMER_KEY_TIMEOUT_TIME);
    MatchOnline* hub = Online();
    if (hub && hub->IsActive()) {
        // The other phone has this long to show it is still there.
        auto timer =
            pw::scheduling::Timer::Schedule(TIMEOUT_TIME_MIN, TIMER_KEY_TIMEOUT_TIME,
                                            pw::scheduling::ScheduleType::RemoveWhenFinished);
        // The world's online layer when the time is up (it outlives a match).
        eng::World* world = match_ ? &match_->world() : nullptr;
        if (timer)
            timer->Then([world] {
                if (MatchOnline* h = world ? MatchOnline::In(*world) : nullptr) h->PlayerTimeout();
            });
    }
    isCurrentTurnActive_ = false;
    ++turnCount_;
    if (!turnOwner_) {
        eng::Log::error("Turn owner is null.");
        return;
    }
    turnOwner_->ResetTurn(moveActionsPerTurn_);
    turnOwner_->SetupTurn();
    if (turnTimer_) turnTimer_->SetupTurn();
    if (!AppState::isSinglePlayerFlow && hub) {
        if (hub->OnlineState() == NetworkHubState::Rebuilding)
            hub->setState(NetworkHubState::BothConnected);
        else if (hub->OnlineState() == NetworkHubState::OtherReconnecting)
            hub->SendFullStateResponse();
    }
    ConstantsEvent::dispatchFlow(FLOW::TURN_INTERMISSION_OPEN);
}

void PlayerManager::OnTurnIntermissionClose() {
    isCurrentTurnActive_ = true;
    if (VirtualGrid* board = Board()) board->ClearGridActionQueue();
    AppState::FullStateData.reset();
    if (turnTimer_) turnTimer_->StartMove();
    if (turnOwner_ && turnOwner_->IsAI()) turnOwner_->DoAITurn();
}

void PlayerManager::InvokeNextTurn() {
    if (MatchRecipes* recipes = Recipes(); recipes && recipes->HasActiveTrails()) {
        waitingForActiveTrailsToFinish_ = true;
        recipes->setOnActiveTrailsFinish([this] { OnActiveTrailsFinish(); });
        return;
    }
    if (const MatchStage* stage = Stage(); stage && stage->ServingCustomers()) {
        waitingForCustomers_ = true;
        return;
    }
    PlayerTransition.raise(IsTurnOwnerLocal());
}

// Both reports below come from components that run whatever the cycle is
// doing: only a hand-over that waits for them moves on.
void PlayerManager::OnActiveTrailsFinish() {
    if (!waitingForActiveTrailsToFinish_) return;
    waitingForActiveTrailsToFinish_ = false;
    if (MatchRecipes* recipes = Recipes()) recipes->setOnActiveTrailsFinish(nullptr);
    InvokeNextTurn();
}

void PlayerManager::OnCustomersServed() {
    if (!waitingForCustomers_) return;
    waitingForCustomers_ = false;
    InvokeNextTurn();
}

void PlayerManager::OnTurnChangeAnimFinish(TransitionType type) {
    if (type == TransitionType::BattleView) battleViewTransitionFinished_ = true;
    if (type == TransitionType::GridView) gridViewTransitionFinished_ = true;
    if (!battleViewTransitionFinished_ || !gridViewTransitionFinished_) return;
    battleViewTransitionFinished_ = gridViewTransitionFinished_ = false;
    if (turnOwner_ && !turnOwner_->HasMoves()) setTurnOwner(turnOwner_ == local_ ? other_ : local_);
    SetupTurn();
}

void PlayerManager::OnTimeoutMoveTimer() {
    if (isMatchEnd_) return;
    MatchOnline* hub = Online();
    if (!hub || !hub->IsActive()) {
        OnMoveTimeoutNetwork();
        return;
    }
    if (IsTurnOwnerLocal()) {
        hub->SendMoveTimeout();
        OnMoveTimeoutNetwork();
        return;
    }
    switch (hub->OnlineState()) {
        case NetworkHubState::BothConnected:
            // The remote phone's 2001, or its leaving, moves the turn on.
            listenForPlayerLeave();
            return;
        case NetworkHubState::OtherDisconnected:
        case NetworkHubState::OtherReconnecting:
        case NetworkHubState::OtherRebuilding:
            OnMoveTimeoutNetwork();
            return;
        default:
            return;
    }
}

void PlayerManager::listenForPlayerLeave() {
    // Once: every further time-out of the remote's turn would add it again.
    if (playerLeave_) return;
    playerLeave_ = MatchOnline::OnPlayerLeave.subscribe([this] { OnMoveTimeoutNetwork(); });
}

void PlayerManager::stopListeningForPlayerLeave() {
    playerLeave_.reset();
}

void PlayerManager::OnMoveTimeoutNetwork() {
    stopListeningForPlayerLeave();
    if (!turnTimer_ || !turnOwner_ || isMatchEnd_) return;
    turnOwner_->UseMoveAction(true);
    if (!turnOwner_->HasMoves())
        turnOwner_->EndTurn();
    else
        turnTimer_->StartMove();
}

void PlayerManager::onReceivedMoveTimeout() {
    // Only the remote owner's phone reports its time-outs; this phone
    // handles its own owner's.
    if (turnOwner_ && turnOwner_ == local_) {
        eng::Log::warning("[PlayerManager] Dropped a move time-out for the local player's turn");
        return;
    }
    OnMoveTimeoutNetwork();
}

void PlayerManager::OnMoveRecipe(const MoveRecipeData& data) {
    const bool filled =
        other_ && data.slot >= 0 && data.slot < Player::kRecipeSlots && other_->RecipeIn(data.slot);
    if (!filled) {
        eng::Log::warning("[PlayerManager] Dropped a recipe move for slot " +
                          std::to_string(data.slot));
        return;
    }
    other_->UseRecipe(data.slot);
}

}  // namespace app
