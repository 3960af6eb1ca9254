#include "app/grid/VirtualGridKinds.h"

#include "app/data/Database.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "engine/log.h"

namespace app {

void VirtualGridPvp::AddEventListeners() {
    moveSwapHandler_ = NetworkHub::OnMoveSwap.add([this](const MoveSwapData& d) { OnMoveSwap(d); });
}

void VirtualGridPvp::RemoveEventListeners() {
    if (moveSwapHandler_) NetworkHub::OnMoveSwap.remove(moveSwapHandler_);
    moveSwapHandler_ = 0;
}

void VirtualGridPvp::TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) {
    Player* owner = TurnOwner();
    if (!owner || !owner->HasMoves()) return;
    if (pressed.x < 0 || pressed.y < 0) return;
    if (!IsSwapValid(direction, pressed)) {
        if (const VirtualTilePtr tile = TileAt(pressed); tile && tile->Type != TileType::TileBlank)
            view().NudgeTile(pressed, direction);
        return;
    }
    const GridIndex other = *Neighbour(direction, pressed);
    if (NetworkHub* hub = NetworkHub::Instance(); hub && hub->IsActive()) {
        if (!owner->IsLocal()) return;
        hub->SendMoveSwap(MoveSwapData(pressed, other, direction));
    }
    PerformSwap(pressed, other);
    view().UnselectAnimOnTile(pressed);
}

void VirtualGridPvp::OnMoveSwap(const MoveSwapData& data) {
    const GridIndex from = data.FromIndex();
    const GridIndex to = data.ToIndex();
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
    Player* owner = TurnOwner();
    if (!owner || !owner->HasMoves() || pressed.x < 0 || pressed.y < 0) return;
    VirtualGrid::TrySwapTiles(direction, pressed);
}

void VirtualGridTutorial::CompleteSwap(GridIndex first, GridIndex second,
                                       const GridAction* action) {
    ExchangeAndCheck(first, second, action, false);
    TUTORIAL_STEP step{};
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
