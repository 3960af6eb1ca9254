/*
 * Answers the board's questions about the turn by looking up the running match afresh on each
 * call; the world pointer is the only thing kept. The queries walk from the world to the player
 * manager, the stage or the online layer, and some go on to the turn owner. A gap on that path
 * makes a query false and a command do nothing. IsPaused alone bypasses the world and reads a
 * global pause state.
 */
#include "app/grid/view/BoardTurnServices.h"

#include "app/common/ConstantsApp.h"
#include "app/grid/view/BoardStage.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchOnline.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"

namespace app {

namespace {
// The raw pointer carries no ownership; use it within the call and do not store it.
Player* turnOwnerOf(const PlayerManager* manager) {
    return manager ? manager->TurnOwner().get() : nullptr;
}
}  // namespace

// May be null even with a world set, so callers check the result.
PlayerManager* BoardTurnServices::players() const {
    return world_ ? MatchContext::PlayersIn(*world_) : nullptr;
}

bool BoardTurnServices::HasTurnOwner() const {
    return turnOwnerOf(players()) != nullptr;
}

bool BoardTurnServices::TurnOwnerHasMoves() const {
    const Player* player = turnOwnerOf(players());
    return player && player->HasMoves();
}

bool BoardTurnServices::TurnOwnerDidWin() const {
    const Player* player = turnOwnerOf(players());
    return player && player->DidWin();
}

bool BoardTurnServices::TurnOwnerIsAI() const {
    const Player* player = turnOwnerOf(players());
    return player && player->IsAI();
}

// False means a remote owner or no owner at all; a caller that must tell these apart asks
// HasTurnOwner as well.
bool BoardTurnServices::IsTurnOwnerLocal() const {
    const Player* player = turnOwnerOf(players());
    return player && player->IsLocal();
}

bool BoardTurnServices::IsMatchEnd() const {
    const PlayerManager* manager = players();
    return manager && manager->IsMatchEnd();
}

bool BoardTurnServices::IsPaused() const {
    return ConstantsApp::isPaused();
}

bool BoardTurnServices::IsOnlineMatchActive() const {
    const MatchOnline* online = world_ ? MatchOnline::In(*world_) : nullptr;
    return online && online->IsActive();
}

void BoardTurnServices::TriggerWin() {
    if (PlayerManager* manager = players()) manager->TriggerWin();
}

void BoardTurnServices::ServeCustomer(bool isTurnOwnerLocal) {
    if (BoardStage* stage = world_ ? BoardStage::In(*world_) : nullptr)
        stage->ServeCustomer(isTurnOwnerLocal);
}

bool BoardTurnServices::WaitingToFeedCustomers() const {
    const BoardStage* stage = world_ ? BoardStage::In(*world_) : nullptr;
    return stage && stage->WaitingToFeedCustomers();
}

void BoardTurnServices::FillLikeMeter(bool isTurnOwnerLocal) {
    if (BoardStage* stage = world_ ? BoardStage::In(*world_) : nullptr)
        stage->FillLikeMeter(isTurnOwnerLocal);
}

void BoardTurnServices::StartMove() {
    if (BoardStage* stage = world_ ? BoardStage::In(*world_) : nullptr) stage->StartMoveTimer();
}

void BoardTurnServices::EndTurn() {
    if (Player* player = turnOwnerOf(players())) player->EndTurn();
}

}  // namespace app
