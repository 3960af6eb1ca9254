// Plain records the board makes while it resolves a move: what gravity
// moved, a candidate planted cascade, and what a match leaves for its finish.
#pragma once

#include <string>
#include <vector>

#include "app/grid/GridAction.h"
#include "app/grid/VirtualCell.h"

namespace app {

// Tiles that gravity moved: the tile (its Index already the target) and
// the cell it falls from.
struct DropSet {
    VirtualTilePtr Tile;
    GridIndex FromIndex;
    bool IsNewlyCreatedSpecialTile = false;
};

struct DropData {
    std::vector<DropSet> DropIndexSets;
    void Add(VirtualTilePtr tile, GridIndex from, bool isNewSpecial) {
        DropIndexSets.push_back({std::move(tile), from, isNewSpecial});
    }
};

// A candidate planted cascade; the key is made (and the lists sorted) when
// it is made.
struct CascadeData {
    CascadeData(TileType type, std::vector<GridIndex> occupied, std::vector<GridIndex> empty);
    // Lists already sorted and the key already made from them.
    struct Sorted {};
    CascadeData(Sorted, TileType type, std::vector<GridIndex> occupied,
                std::vector<GridIndex> empty, std::string key)
        : tileType(type),
          occupiedIndices(std::move(occupied)),
          emptyIndices(std::move(empty)),
          Key(std::move(key)) {}
    TileType tileType;
    std::vector<GridIndex> occupiedIndices;
    std::vector<GridIndex> emptyIndices;
    std::string Key;
};

// Kept from a resolving match check until its grid action finishes.
struct MatchCompletion {
    GridActionPtr gridAction;
    std::vector<VirtualTilePtr> tilesLocked;
    std::vector<GridIndex> matchedIndices;
};

}  // namespace app
