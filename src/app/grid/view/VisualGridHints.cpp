// The move hint: a swap that makes a match, shown on its two tiles until
// it is withdrawn.
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "engine/world.h"

namespace app {

namespace {
// Finds a possible move, animates its tiles and keeps references to the two views until the hint
// is withdrawn. Both showing and stopping pass through this test, which turns away missing and
// blank tiles. The turn cycle drives it all through hooks on the player manager, which are set and
// cleared as a group.
bool showsHint(const Tile* tile) {
    return tile && tile->Type() != TileType::TileBlank;
}
}  // namespace

bool VisualGrid::ShowHint() {
    if (!virtualGrid_ || !levelData_) return false;
    const LevelManager* levels = world().service<LevelManager>();
    // The default table is built only without a level manager. It needs a named local because
    // `tiles` may refer to it until the search is done.
    const Grid::TileTable fallback = levels ? Grid::TileTable{} : Grid::TileTable::Default();
    const Grid::TileTable& tiles = levels ? levels->Tiles() : fallback;
    const auto move = Grid::LevelActions::GetTilesInPossibleMatch(
        *levelData_, virtualGrid_->VirtualCells(), tiles);
    if (!move) return false;
    GridCell* first = GetCellAt((*move)[0]);
    GridCell* second = GetCellAt((*move)[1]);
    Tile* firstTile = first ? first->Tile() : nullptr;
    Tile* secondTile = second ? second->Tile() : nullptr;
    // The first tile may be blank, as in a swap with an empty cell, and is then stored but not
    // animated. The second must be a visible tile.
    if (!firstTile || !secondTile || secondTile->Type() == TileType::TileBlank) return false;
    hintingTiles_ = {eng::Ref<Tile>(firstTile), eng::Ref<Tile>(secondTile)};
    for (Tile* tile : {firstTile, secondTile})
        if (showsHint(tile)) tile->Hint();
    areTilesHinting_ = true;
    return true;
}

void VisualGrid::StopHinting() {
    for (auto& ref : hintingTiles_) {
        if (Tile* tile = ref.get(); showsHint(tile)) tile->Idle();
        ref.reset();
    }
    areTilesHinting_ = false;
}

bool VisualGrid::HintingTilesContainIndices(GridIndex a, GridIndex b) const {
    if (!areTilesHinting_) return false;
    for (GridIndex index : {a, b}) {
        const GridCell* cell = GetCellAt(index);
        const Tile* tile = cell ? cell->Tile() : nullptr;
        // Needed because a hinted view that is gone reads as null, and would otherwise match a
        // cell that has no tile.
        if (!tile) continue;
        // Compares the views themselves, so a hinted tile is recognised in whichever cell now
        // holds it.
        for (const auto& ref : hintingTiles_)
            if (ref.get() == tile) return true;
    }
    return false;
}

void VisualGrid::StopHintingIfInvolves(GridIndex a, GridIndex b) {
    if (HintingTilesContainIndices(a, b)) StopHinting();
}

void VisualGrid::BindHintsToTurnCycle() {
    PlayerManager* manager = MatchContext::PlayersIn(world());
    if (!manager) return;
    PlayerManager::ViewHooks& hooks = manager->View();
    // The hooks capture this grid, so unbindHints must run before the grid goes away.
    hooks.showHint = [this] { return ShowHint(); };
    hooks.stopHinting = [this] { StopHinting(); };
    hooks.areTilesHinting = [this] { return AreTilesHinting(); };
    hooks.showGameOver = [this] { ShowGameOver(); };
    hintsBoundTo_ = manager;
}

// Only a manager that still lives is touched: the live one is the bound one.
void VisualGrid::unbindHints() {
    if (!hintsBoundTo_) return;
    if (MatchContext::PlayersIn(world()) == hintsBoundTo_) {
        PlayerManager::ViewHooks& hooks = hintsBoundTo_->View();
        hooks.showHint = nullptr;
        hooks.stopHinting = nullptr;
        hooks.areTilesHinting = nullptr;
        hooks.showGameOver = nullptr;
    }
    hintsBoundTo_ = nullptr;
}

}  // namespace app
