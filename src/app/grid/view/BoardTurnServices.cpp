#include "app/grid/view/BoardTurnServices.h"

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/common/ConstantsApp.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"

namespace app {

namespace {
Player* owner() {
    PlayerManager* manager = PlayerManager::Current();
    return manager ? manager->TurnOwner().get() : nullptr;
}
}  // namespace

bool BoardTurnServices::HasTurnOwner() const {
    return owner() != nullptr;
}

bool BoardTurnServices::TurnOwnerHasMoves() const {
    const Player* player = owner();
    return player && player->HasMoves();
}

bool BoardTurnServices::TurnOwnerDidWin() const {
    const Player* player = owner();
    return player && player->DidWin();
}

bool BoardTurnServices::TurnOwnerIsAI() const {
    const Player* player = owner();
    return player && player->IsAI();
}

bool BoardTurnServices::IsTurnOwnerLocal() const {
    const Player* player = owner();
    return player && player->IsLocal();
}

bool BoardTurnServices::IsMatchEnd() const {
    const PlayerManager* manager = PlayerManager::Current();
    return manager && manager->IsMatchEnd();
}

bool BoardTurnServices::IsPaused() const {
    return ConstantsApp::isPaused();
}

bool BoardTurnServices::IsOnlineMatchActive() const {
    const NetworkHub* hub = NetworkHub::Instance();
    return hub && hub->IsActive();
}

void BoardTurnServices::TriggerWin() {
    if (PlayerManager* manager = PlayerManager::Current()) manager->TriggerWin();
}

void BoardTurnServices::ServeCustomer(bool isTurnOwnerLocal) {
    if (BattleManager* battle = BattleManager::Instance()) battle->ServeCustomer(isTurnOwnerLocal);
}

bool BoardTurnServices::WaitingToFeedCustomers() const {
    const BattleManager* battle = BattleManager::Instance();
    return battle && battle->WaitingToFeedCustomers();
}

void BoardTurnServices::FillLikeMeter(bool isTurnOwnerLocal) {
    LikeMeter* meter = LikeMeter::Instance();
    if (!meter) return;
    if (isTurnOwnerLocal)
        meter->LocalPlayerUpdateFillBar();
    else
        meter->RemotePlayerUpdateFillBar();
}

void BoardTurnServices::StartMove() {
    PlayerManager* manager = PlayerManager::Current();
    if (manager && manager->TurnTimer()) manager->TurnTimer()->StartMove();
}

void BoardTurnServices::EndTurn() {
    if (Player* player = owner()) player->EndTurn();
}

}  // namespace app
