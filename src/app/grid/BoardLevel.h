// What the board model reads of the level it was built from. The board
// set-up fills it from the level definition; the tile table is the board
// view's table of tile kinds in its stored order, which both phones share
// (refills and planted cascades walk it in that order).
#pragma once

#include <vector>

#include "app/data/SeasoningTileType.h"
#include "app/data/TileType.h"

namespace app {

struct BoardLevel {
    int kingdomId = 0;  // kingdom 0: no candy is refilled or planted
    int width = 0;
    int height = 0;
    std::vector<SeasoningTileType> seasoningTypes;
    float existingCascadeWeightMultiplier = 1;
    std::vector<TileType> tileTable{TileType::TileDairy, TileType::TileMeat, TileType::TileGrain,
                                    TileType::TileVeg, TileType::TileCandy};
};

}  // namespace app
