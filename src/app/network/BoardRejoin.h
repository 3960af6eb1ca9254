// A rejoining phone's board from the snapshot the other phone sent, in its
// order: the level from the snapshot's record, the board, the sender's
// session position, the seasoning count. The snapshot is outside input: its
// cells are checked before a board is built from them.
#pragma once

#include <optional>

#include "app/grid/level/CellData.h"
#include "app/match/online/FullStateData.h"

namespace app {

class LevelManager;
class VirtualGrid;

struct BoardRejoin {
    // None (logged, the board left as it was) when the record names no level
    // or the snapshot describes no board.
    static std::optional<Grid::CellLayout> Rejoin(VirtualGrid& board, LevelManager& levels,
                                                  const FullStateData& state);
};

}  // namespace app
