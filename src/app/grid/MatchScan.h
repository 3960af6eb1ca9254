// What one call of match detection collects (made per call, dropped at its
// end). Shared by the detection and the resolution steps of the board.
#pragma once

#include <vector>

#include "app/grid/VirtualGrid.h"

namespace app {

struct VirtualGrid::MatchScan {
    std::vector<GridIndex> checked;
    // Without duplicates, in the order found.
    std::vector<VirtualTilePtr> matchedTiles;
    std::vector<std::vector<GridIndex>> matchSets;
    std::vector<std::vector<GridIndex>> crossSets;
    std::vector<GridIndex> crossCentres;
    std::vector<int> clearedRows;
    std::vector<int> clearedColumns;
    bool crossFired = false;
    bool anyCross = false;
};

bool ContainsTile(const std::vector<VirtualTilePtr>& tiles, const VirtualTile* tile);

}  // namespace app
