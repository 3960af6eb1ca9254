// Turns the current level into the board model at the start of a match, or
// rebuilds a rejoined match's board from a checked snapshot of it (the
// caller has chosen the snapshot's level and checked its cells).
//
// A new board draws from the level session after the generator's own draws,
// in this order: the seasoning count (only with seasoning kinds), then each
// seasoning tile's cell and kind; the block count (only with a block kind
// other than EMPTY), then each block's cell and kind. Seasoning tiles and
// random blocks share one list of candidate cells, so a cell gets at most one.
// A random CONCRETE block drawn for a cell holding the single-player drop
// tile is not laid (its draws are still made): the drop would be lost.
#pragma once

#include <cstdint>

#include "app/grid/BoardLevel.h"
#include "app/grid/level/CellData.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/level/TileTable.h"

namespace app {
class VirtualGrid;
}  // namespace app

namespace app::Grid {

// A running match's board as the other phone sent it, already checked: its
// cells, its position in the level session, the seasoning tiles made so far.
struct BoardSnapshot {
    CellLayout cells;
    std::int32_t randomSeed = 0;
    std::int32_t numSeasoningsSpawned = 0;
};

class BoardSetup {
public:
    // What the board model reads of the level.
    static BoardLevel ToBoardLevel(const LevelData& level, const TileTable& tiles);

    // A new board from the match's seed; returns the layout the view builds
    // its cells from (random blocks included, seasonings only in the model).
    static CellLayout Generate(VirtualGrid& board, const LevelData& level, const TileTable& tiles,
                               std::int32_t seed);
    // The same from the seed the level carries.
    static CellLayout Generate(VirtualGrid& board, const LevelData& level, const TileTable& tiles) {
        return Generate(board, level, tiles, level.GenerationSeed());
    }

    // The board of a rejoined match from its cells, drawing nothing.
    static CellLayout GenerateFromSnapshot(VirtualGrid& board, const LevelData& level,
                                           const CellLayout& cells, const TileTable& tiles);

    // The rejoin after the level: the board, the sender's session position,
    // the seasoning count (a negative count is logged and taken as 0).
    static CellLayout Rejoin(VirtualGrid& board, const LevelData& level,
                             const BoardSnapshot& snapshot, const TileTable& tiles);
};

}  // namespace app::Grid
