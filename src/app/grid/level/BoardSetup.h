// Turns the current level into the board model at the start of a match, or
// rebuilds a rejoined match's board from the snapshot the other phone sent.
//
// A new board draws from the level session after the generator's own draws,
// in this order: the seasoning count (only with seasoning kinds), then each
// seasoning tile's cell and kind; the block count (only with a block kind
// other than EMPTY), then each block's cell and kind. Seasoning tiles and
// random blocks share one list of candidate cells, so a cell gets at most one.
// A random CONCRETE block drawn for a cell holding the single-player drop
// tile is not laid (its draws are still made): the drop would be lost.
#pragma once

#include <optional>

#include "app/grid/BoardLevel.h"
#include "app/grid/level/CellData.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/level/TileTable.h"
#include "app/network/FullStateData.h"

namespace app {
class VirtualGrid;
class LevelManager;
}  // namespace app

namespace app::Grid {

class BoardSetup {
public:
    // What the board model reads of the level.
    static BoardLevel ToBoardLevel(const LevelData& level, const TileTable& tiles);

    // A new board; returns the layout the view builds its cells from (random
    // blocks included, seasonings only in the model).
    static CellLayout Generate(VirtualGrid& board, const LevelData& level, const TileTable& tiles);

    // The board of a rejoined match, drawing nothing. A snapshot that does not
    // describe a board is refused (logged, none, the board left as it was).
    static std::optional<CellLayout> GenerateFromFullState(VirtualGrid& board,
                                                           const LevelData& level,
                                                           const FullStateData& state,
                                                           const TileTable& tiles);

    // The whole rejoin in its order: the level from the snapshot's record,
    // the board, the sender's session position, the seasoning count. None
    // (logged) when the level or the board is refused.
    static std::optional<CellLayout> Rejoin(VirtualGrid& board, LevelManager& levels,
                                            const FullStateData& state);
};

}  // namespace app::Grid
