// What the board view asks of the stage beyond its own serving: the likes
// meter's fill after a serve, the move timer of the turn owner's next move
// and the result banner at the end, all of the stage's match.
#include "app/battle/BattleManager.h"
#include "app/battle/GameOverText.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

void BattleManager::FillLikeMeter(bool isTurnOwnerLocal) {
    LikeMeter* meter = MatchContext::LikesIn(world());
    if (!meter) return;
    if (isTurnOwnerLocal)
        meter->LocalPlayerUpdateFillBar();
    else
        meter->RemotePlayerUpdateFillBar();
}

void BattleManager::StartMoveTimer() {
    PlayerManager* manager = MatchContext::PlayersIn(world());
    if (manager && manager->TurnTimer()) manager->TurnTimer()->StartMove();
}

void BattleManager::MakeGameOverBanner(VisualGrid& view, eng::GameObject& object) {
    view.SetGameOverText(object.addComponent<GameOverText>());
}

}  // namespace app
