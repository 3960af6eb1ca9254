/*
 * Each action looks the match up afresh from the given world and passes the request to the object
 * in charge: the local player, the player manager or the grid view. No pointer is kept between
 * calls.
 */
#include "app/ui/prompts/InLevelActions.h"

#include "app/battle/TurnTimer.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "engine/log.h"

namespace app::prompts {

namespace {

// Null when there is no manager or it has no local player yet. The result is borrowed from the
// manager's shared pointer, so use it at once and do not store it.
Player* localPlayer(const eng::World& world) {
    PlayerManager* manager = MatchContext::PlayersIn(world);
    return manager && manager->LocalPlayer() ? manager->LocalPlayer().get() : nullptr;
}

}  // namespace

void ExtendLevelMoves(const eng::World& world) {
    Player* player = localPlayer(world);
    if (!player) {
        eng::Log::warning("Extra moves bought with no match running");
        return;
    }
    player->ResetTurn(kExtraMoves);
    player->Reactivate1PRecipesFromMoveExtension();
    // PlayersIn needs no null check here, because localPlayer has just found its player through
    // the same lookup.
    if (MatchTurnTimer* timer = MatchContext::PlayersIn(world)->TurnTimer()) timer->SetupTurn();
    if (ScreenPulse* pulse = MatchContext::PulseIn(world)) pulse->StopPulse();
}

void RefillRecipe(const eng::World& world, int slot) {
    if (Player* player = localPlayer(world)) player->RechargeRecipe(slot);
}

void EndLevelNow(const eng::World& world) {
    if (PlayerManager* manager = MatchContext::PlayersIn(world)) manager->TriggerWin();
}

void LockBoard(const eng::World& world, bool locked) {
    if (VisualGrid* grid = MatchContext::ViewIn(world)) grid->SetInputLocked(locked);
}

}  // namespace app::prompts
