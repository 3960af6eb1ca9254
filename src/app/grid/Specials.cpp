// Special tiles: made from the shapes match detection finds, fired when a
// run, a sweep or a burst catches them. Firing only adds to the caller's
// matched tiles; the caller pops, scores and animates them.
#include <algorithm>

#include "app/grid/MatchScan.h"

namespace app {

namespace {

bool containsInt(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The result is not placed on the board; resolveMatch passes it to the conversion action. It takes
// the kind of the tile on the set's first cell, so it must be called while that tile is still
// there; an empty cell gives null.
VirtualTilePtr VirtualGrid::CreateNewSpecialTile(const std::vector<GridIndex>& matchedSet) {
    if (matchedSet.size() < 4) return nullptr;
    const VirtualTilePtr first = TileAt(matchedSet.front());
    if (!first) return nullptr;
    // The first two cells give the direction: (2,3) and (3,3) differ in x, so the run is
    // horizontal. Four cells make a line special of that direction, five or more a Burst.
    const bool horizontal = matchedSet[0].x != matchedSet[1].x;
    const GridIndex cell = GetMiddleIndex(matchedSet, horizontal, true);
    SpecialTileType kind = SpecialTileType::Burst;
    if (matchedSet.size() == 4)
        kind = horizontal ? SpecialTileType::Horizontal : SpecialTileType::Vertical;
    return std::make_shared<VirtualTile>(first->Type, cell, kind);
}

VirtualTilePtr VirtualGrid::CreateNewCrossSpecialTile(GridIndex index) const {
    return std::make_shared<VirtualTile>(TileType::TileSpecialNoMatch, index,
                                         SpecialTileType::Cross);
}

// Adds the tile at one cell if it may be caught, and reports through accepted whether this call
// added it. A caught special fires at once, so this method and AddTilesFromSpecialMatch call each
// other until no new tile is found.
void VirtualGrid::applyCellRule(GridIndex index, const VirtualTile* firing,
                                std::vector<VirtualTilePtr>& matchedTiles,
                                std::vector<int>& columns, std::vector<int>& rows,
                                bool& accepted) const {
    accepted = false;
    const VirtualTilePtr t = TileAt(index);
    if (!t || t->InvalidTile() || t->AlreadyHasActions()) return;
    // A Cross caught by another special is left alone; it joins when it is itself the firing tile.
    if (t->SpecialType == SpecialTileType::Cross && t.get() != firing) return;
    if (ContainsTile(matchedTiles, t.get())) return;
    // Has to come before the special fires: two specials that reach each other would otherwise
    // recurse for ever.
    matchedTiles.push_back(t);
    accepted = true;
    if (t->IsSpecialTileAndCascadable())
        AddTilesFromSpecialMatch(t, matchedTiles, columns, rows, SpecialTileType::None);
}

// An overrideType other than None makes the tile fire as that kind, whatever its own is. Specials
// caught on the way are fired with None and so use their own kind.
void VirtualGrid::AddTilesFromSpecialMatch(const VirtualTilePtr& tile,
                                           std::vector<VirtualTilePtr>& matchedTiles,
                                           std::vector<int>& columns, std::vector<int>& rows,
                                           SpecialTileType overrideType) const {
    if (!tile) return;
    const SpecialTileType kind =
        overrideType != SpecialTileType::None ? overrideType : tile->SpecialType;
    const GridIndex at = tile->Index;
    bool accepted = false;
    switch (kind) {
        case SpecialTileType::Horizontal:
            // The row is noted before the sweep, so a second Horizontal caught in row 4 returns at
            // once instead of sweeping it again. Columns work the same way.
            if (containsInt(rows, at.y)) return;
            rows.push_back(at.y);
            for (int x = 0; x < level_.width; ++x)
                applyCellRule({x, at.y}, tile.get(), matchedTiles, columns, rows, accepted);
            return;
        case SpecialTileType::Vertical:
            if (containsInt(columns, at.x)) return;
            columns.push_back(at.x);
            for (int y = 0; y < level_.height; ++y)
                applyCellRule({at.x, y}, tile.get(), matchedTiles, columns, rows, accepted);
            return;
        case SpecialTileType::Burst:
            break;
        default:
            return;  // Square and Cross clear nothing by themselves
    }

    if (!ContainsTile(matchedTiles, tile.get())) matchedTiles.push_back(tile);
    // The spiral: rings outwards, each clockwise on screen from above the
    // cell where the previous ring ended.
    static constexpr GridIndex kFirstOffset[4] = {{0, 1}, {0, -1}, {-1, 0}, {0, 1}};
    static constexpr GridIndex kStep[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    // Counts the firing tile as 1, so the burst stops once it has accepted eight others. Tiles
    // added by a special it sets off are not counted.
    int counter = 1;
    GridIndex p = at;
    const int maxRing = std::max(level_.width, level_.height);
    for (int r = 1; r <= maxRing; ++r) {
        bool ringAccepted = false;
        // From (0,0), ring 1 visits (0,1), (1,1), (1,0), (1,-1), (0,-1), (-1,-1), (-1,0) and
        // (-1,1). Ring 2 then starts at (-1,2). Each leg covers 2 * r cells, so a ring has 8 * r.
        for (int leg = 0; leg < 4; ++leg) {
            GridIndex cell = p + kFirstOffset[leg];
            for (int j = 0; j < 2 * r; ++j) {
                // The step is taken before the board test, so cells beyond the edge still move the
                // spiral along and keep its shape.
                if (j > 0) cell = cell + kStep[leg];
                if (!IsOnBoard(cell)) continue;
                applyCellRule(cell, tile.get(), matchedTiles, columns, rows, accepted);
                if (!accepted) continue;
                ringAccepted = true;
                if (++counter > 8) return;
            }
            p = cell;
        }
        // A whole ring without a new tile ends the burst, even if tiles further out could still be
        // caught.
        if (!ringAccepted) return;
    }
}

void VirtualGrid::AddAdjacentConcreteBlocks(GridIndex index,
                                            std::vector<VirtualBlockPtr>& blocks) const {
    const GridIndex around[4] = {{index.x - 1, index.y},
                                 {index.x, index.y + 1},
                                 {index.x + 1, index.y},
                                 {index.x, index.y - 1}};
    for (GridIndex n : around) {
        const VirtualCell* cell = GetVirtualCellAt(n);
        if (!cell || !cell->virtualBlock || cell->virtualBlock->blockType != BlockType::CONCRETE)
            continue;
        // The list is shared between calls, so a block that touches two matched tiles is still
        // listed once.
        if (std::find(blocks.begin(), blocks.end(), cell->virtualBlock) == blocks.end())
            blocks.push_back(cell->virtualBlock);
    }
}

}  // namespace app
