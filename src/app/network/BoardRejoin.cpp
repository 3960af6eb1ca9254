/*
 * Converts a received match state into a board: it finds the level, checks the received grid,
 * copies cells and counters into a snapshot and hands that to BoardSetup. Both refusals return
 * before the board is touched.
 */
#include "app/network/BoardRejoin.h"

#include "app/grid/level/BoardSetup.h"
#include "app/grid/level/LevelFile.h"
#include "app/match/LevelManager.h"
#include "engine/log.h"

namespace app {

std::optional<Grid::CellLayout> BoardRejoin::Rejoin(VirtualGrid& board, LevelManager& levels,
                                                    const FullStateData& state) {
    const Grid::LevelData* level = levels.LoadLevelData(state.LevelData);
    if (!level) {
        eng::Log::error("BoardSetup: no level for the received match state");
        return std::nullopt;
    }
    const Network::GridData& grid = state.GridData;
    // Must come before the layout is sized and indexed with the received Width and Height. An
    // empty text means no problem was found; any other text is logged as the reason.
    if (std::string problem = grid.Check(Grid::LevelFile::kMaxSide); !problem.empty()) {
        eng::Log::error("BoardSetup: refused the received board: " + problem);
        return std::nullopt;
    }
    Grid::BoardSnapshot snapshot;
    snapshot.cells = Grid::CellLayout(grid.Width, grid.Height);
    for (int x = 0; x < grid.Width; ++x)
        for (int y = 0; y < grid.Height; ++y)
            snapshot.cells.at(x, y) = grid.at(x, y).ToGridCellData();
    snapshot.randomSeed = state.RandomSeed;
    snapshot.numSeasoningsSpawned = state.NumSeasoningsSpawned;
    return Grid::BoardSetup::Rejoin(board, *level, snapshot, levels.Tiles());
}

}  // namespace app
