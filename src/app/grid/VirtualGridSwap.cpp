/*
 * Turns a swipe into a recorded swap. TrySwapTiles finds the neighbouring cell and checks both,
 * then PerformSwap has RecordSwap lock input, spend the move and start a grid action that carries
 * both tile movements. The action's finish runs CompleteSwap, and only then does ExchangeAndCheck
 * exchange the tiles in the cells, so until the action ends the board still holds them in their
 * old places.
 */
#include <cstdlib>
#include <string>

#include "app/grid/VirtualGrid.h"
#include "engine/log.h"

namespace app {

// Up is y + 1, as rows count from the bottom. No bounds are checked: a left swipe at (0, 4) gives
// (-1, 4), which the caller must test. An input that is not one of the four swipes gives nullopt.
std::optional<GridIndex> VirtualGrid::Neighbour(pw::INPUT_TYPE direction, GridIndex index) {
    switch (direction) {
        case pw::INPUT_TYPE::SWIPE_LEFT:
            return GridIndex{index.x - 1, index.y};
        case pw::INPUT_TYPE::SWIPE_RIGHT:
            return GridIndex{index.x + 1, index.y};
        case pw::INPUT_TYPE::SWIPE_UP:
            return GridIndex{index.x, index.y + 1};
        case pw::INPUT_TYPE::SWIPE_DOWN:
            return GridIndex{index.x, index.y - 1};
        default:
            return std::nullopt;
    }
}

bool VirtualGrid::IsSwapValid(pw::INPUT_TYPE direction, GridIndex pressed) const {
    const std::optional<GridIndex> other = Neighbour(direction, pressed);
    if (!other || !IsOnBoard(pressed) || !IsOnBoard(*other)) return false;
    const VirtualCell* a = GetVirtualCellAt(pressed);
    const VirtualCell* b = GetVirtualCellAt(*other);
    return a->virtualTile && b->virtualTile && !a->virtualTile->Locked() &&
           !b->virtualTile->Locked() && a->IsBlockNull() && b->IsBlockNull();
}

bool VirtualGrid::IsSwapOfSwappableTiles(GridIndex first, GridIndex second) const {
    if (!IsOnBoard(first) || !IsOnBoard(second)) return false;
    // The distances along x and y must add up to 1: (2, 3) and (3, 3) pass, the diagonal (3, 4)
    // gives 2 and a cell paired with itself gives 0.
    if (std::abs(first.x - second.x) + std::abs(first.y - second.y) != 1) return false;
    const VirtualCell* a = GetVirtualCellAt(first);
    const VirtualCell* b = GetVirtualCellAt(second);
    // Busy tiles are fine: the swap waits for them. Kinds that never move
    // and blocked cells are not.
    return a->virtualTile && b->virtualTile && !a->virtualTile->InvalidTile() &&
           !b->virtualTile->InvalidTile() && a->IsBlockNull() && b->IsBlockNull();
}

void VirtualGrid::TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed) {
    if (pressed.x < 0 || pressed.y < 0) return;
    if (!IsSwapValid(direction, pressed)) {
        if (const VirtualTilePtr tile = TileAt(pressed); tile && tile->Type != TileType::TileBlank)
            view().NudgeTile(pressed, direction);
        return;
    }
    // The dereference relies on IsSwapValid, which has already refused a direction without a
    // neighbour.
    PerformSwap(pressed, *Neighbour(direction, pressed));
    view().UnselectAnimOnTile(pressed);
}

void VirtualGrid::PerformSwap(GridIndex first, GridIndex second) {
    RecordSwap(first, second, [this, first, second](const GridAction* action) {
        CompleteSwap(first, second, action);
    });
}

void VirtualGrid::RecordSwap(GridIndex first, GridIndex second,
                             std::function<void(const GridAction*)> completion) {
    const VirtualTilePtr firstTile = TileAt(first);
    const VirtualTilePtr secondTile = TileAt(second);
    // Checked before anything changes, so a refused swap neither locks input nor spends a move.
    if (!firstTile || !secondTile) {
        eng::Log::error("PerformSwap: no tile to swap at " + first.ToString() + " or " +
                        second.ToString());
        return;
    }
    view().SetInputLocked(true);
    view().StopHintingIfInvolves(first, second);
    GridMatchHooks& hooks = match();
    if (hooks.HasTurnOwner()) hooks.UseMoveAction();

    auto action = std::make_shared<GridAction>(false);
    AddGridAction(action);
    hooks.PlaySound(MatchSound::TileMoveNoMatch, 1);
    hooks.PrepServeStart();

    const GridAction* raw = action.get();
    // The action owns this callback, so it captures a raw pointer; a shared one would make the
    // action keep itself alive.
    action->AddFinish([completion = std::move(completion), raw] { completion(raw); });
    ComponentActionParams toFirst;
    toFirst.index = first;
    ComponentActionParams toSecond;
    toSecond.index = second;
    action->AddComponentAction(MakeAction(secondTile, CellComponentActionType::Swap, toFirst));
    action->AddComponentAction(MakeAction(firstTile, CellComponentActionType::Swap, toSecond));
    action->Start();
}

void VirtualGrid::CompleteSwap(GridIndex first, GridIndex second, const GridAction* action) {
    ExchangeAndCheck(first, second, action, true);
}

void VirtualGrid::ExchangeAndCheck(GridIndex first, GridIndex second, const GridAction* action,
                                   bool isManualSwap) {
    VirtualCell* a = GetVirtualCellAt(first);
    VirtualCell* b = GetVirtualCellAt(second);
    if (a && b) {
        std::swap(a->virtualTile, b->virtualTile);
        // Each tile stores its own cell, so Index must follow the exchange. Blocks belong to the
        // cell and stay.
        if (b->virtualTile) b->virtualTile->Index = second;
        if (a->virtualTile) a->virtualTile->Index = first;
    }
    view().SwapTileSprite(first, second);
    // The swap leaves the registry before the check, so it no longer counts as an action still
    // playing.
    RemoveGridAction(action);
    float score = 0;
    CheckMatchesOnCells({second, first}, score, false, true, nullptr, isManualSwap);
    view().SetInputLocked(false);
}

}  // namespace app
