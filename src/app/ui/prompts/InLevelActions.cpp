#include "app/ui/prompts/InLevelActions.h"

#include "app/battle/TurnTimer.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "engine/log.h"

namespace app::prompts {

namespace {

Player* localPlayer() {
    PlayerManager* manager = PlayerManager::Current();
    return manager && manager->LocalPlayer() ? manager->LocalPlayer().get() : nullptr;
}

}  // namespace

void ExtendLevelMoves() {
    Player* player = localPlayer();
    if (!player) {
        eng::Log::warning("Extra moves bought with no match running");
        return;
    }
    player->ResetTurn(kExtraMoves);
    player->Reactivate1PRecipesFromMoveExtension();
    if (MatchTurnTimer* timer = PlayerManager::Current()->TurnTimer()) timer->SetupTurn();
    if (ScreenPulse* pulse = ScreenPulse::Instance()) pulse->StopPulse();
}

void RefillRecipe(int slot) {
    if (Player* player = localPlayer()) player->RechargeRecipe(slot);
}

void EndLevelNow() {
    if (PlayerManager* manager = PlayerManager::Current()) manager->TriggerWin();
}

void LockBoard(bool locked) {
    if (VisualGrid* grid = VisualGrid::Instance()) grid->SetInputLocked(locked);
}

}  // namespace app::prompts
