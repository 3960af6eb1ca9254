/*
 * Adds to the base swap path what the online and tutorial boards need. On the online board a local
 * swipe passes the move and validity checks, is sent to the other phone and is then played through
 * PerformSwap; a received swap enters at OnMoveSwap and joins the same path. The tutorial board
 * can raise an event once a swap's match check has run, depending on the tutorial step.
 */
#include "app/grid/VirtualGridKinds.h"

#include "app/data/Database.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"

namespace app {

void VirtualGridPvp::AddEventListeners() {
    // The old subscription goes before the new one is made, so a repeated call never has two
    // listeners at once.
    RemoveEventListeners();
    receivedSwaps_ = match().ListenForReceivedSwaps(
        [this](GridIndex from, GridIndex to) { OnMoveSwap(from, to); });
}

void VirtualGridPvp::RemoveEventListeners() {
    receivedSwaps_.reset();
}

void VirtualGridPvp::TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) {
    GridMatchHooks& hooks = match();
    if (!hooks.HasTurnOwner() || !hooks.TurnOwnerHasMoves()) return;
    if (pressed.x < 0 || pressed.y < 0) return;
    if (!IsSwapValid(direction, pressed)) {
        if (const VirtualTilePtr tile = TileAt(pressed); tile && tile->Type != TileType::TileBlank)
            view().NudgeTile(pressed, direction);
        return;
    }
    const GridIndex other = *Neighbour(direction, pressed);
    // Only a valid swap gets here, so a refused swipe is never sent. Online, a swipe during the
    // other player's turn ends here without a nudge.
    if (hooks.IsOnline()) {
        if (!hooks.TurnOwnerIsLocal()) return;
        hooks.SendSwap(pressed, other, direction);
    }
    PerformSwap(pressed, other);
    view().UnselectAnimOnTile(pressed);
}

void VirtualGridPvp::OnMoveSwap(GridIndex from, GridIndex to) {
    // The other phone is not trusted: a swap that its board could not have
    // made is refused rather than played on ours.
    if (!IsSwapOfSwappableTiles(from, to)) {
        eng::Log::warning("Refused a received swap " + from.ToString() + " -> " + to.ToString() +
                          ": not two neighbouring cells holding swappable tiles");
        return;
    }
    PerformSwap(from, to);
}

void VirtualGridTutorial::TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) {
    const GridMatchHooks& hooks = match();
    if (!hooks.HasTurnOwner() || !hooks.TurnOwnerHasMoves() || pressed.x < 0 || pressed.y < 0)
        return;
    VirtualGrid::TrySwapTiles(direction, pressed);
}

void VirtualGridTutorial::CompleteSwap(GridIndex first, GridIndex second,
                                       const GridAction* action) {
    ExchangeAndCheck(first, second, action, false);
    TUTORIAL_STEP step{};
    // A set savedStep wins over the player record; with neither, the swap stands and no event is
    // raised.
    if (savedStep) {
        step = savedStep();
    } else if (const Save::PlayerData* player = Database::PlayerData()) {
        step = player->TutorialStep();
    } else {
        return;
    }
    if (step == TUTORIAL_STEP::GAMEPLAY_BASICS || step == TUTORIAL_STEP::KINGDOM_2_TUTORIAL ||
        step == TUTORIAL_STEP::KINGDOM_4_TUTORIAL)
        MoveToNextTutorialStep.raise();
}

}  // namespace app
