// Gravity: after matched tiles have popped, tiles fall down their columns
// past the cells that hold theirs (LOCK, CONCRETE, EMPTY); the cells left
// empty at the top are refilled (Refill.cpp).
#include <cmath>

#include "app/grid/VirtualGrid.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// A cell that may take a falling tile, or whose tile may fall: no block, or
// ICE or JELLY.
bool letsTilesThrough(const VirtualCell& cell) {
    return !cell.virtualBlock || cell.virtualBlock->blockType == BlockType::ICE ||
           cell.virtualBlock->blockType == BlockType::JELLY;
}

}  // namespace

void VirtualGrid::DropTiles(const std::vector<GridIndex>& cells) {
    std::vector<GridIndex> empty;
    for (GridIndex index : cells) {
        const VirtualCell* cell = GetVirtualCellAt(index);
        if (cell && !cell->virtualTile && cell->IsBlockNull()) empty.push_back(index);
    }
    std::vector<GridIndex> fillList = empty;
    DropData dropData;
    std::vector<int> columns;
    for (GridIndex index : empty) {
        if (std::find(columns.begin(), columns.end(), index.x) != columns.end()) continue;
        columns.push_back(index.x);
        DropColumn(index.x, dropData, fillList);
    }
    Spawn(std::move(fillList), dropData);
}

void VirtualGrid::DropColumn(int x, DropData& dropData, std::vector<GridIndex>& fillList) {
    for (int y = 0; y < level_.height; ++y) {
        VirtualCell* target = GetVirtualCellAt({x, y});
        if (!target || target->virtualTile || !letsTilesThrough(*target)) continue;
        VirtualCell* source = nullptr;
        int sourceY = y + 1;
        for (; sourceY < level_.height; ++sourceY) {
            VirtualCell* above = GetVirtualCellAt({x, sourceY});
            // A tile another match is still popping stays; tiles above fall
            // past it. Moved, its pop would clear the cell it fell from.
            if (above->virtualTile && letsTilesThrough(*above) &&
                !above->virtualTile->IsLeaving()) {
                source = above;
                break;
            }
        }
        // Nothing above falls: the cells above find nothing either.
        if (!source) return;
        const GridIndex targetIndex{x, y};
        const GridIndex sourceIndex{x, sourceY};
        VirtualTilePtr tile = std::move(source->virtualTile);
        dropData.Add(tile, sourceIndex, false);
        tile->Index = targetIndex;
        target->virtualTile = std::move(tile);
        if (auto it = std::find(fillList.begin(), fillList.end(), targetIndex);
            it != fillList.end())
            fillList.erase(it);
        fillList.push_back(sourceIndex);
    }
}

GridIndex VirtualGrid::GetMiddleIndex(const std::vector<GridIndex>& run, bool isHorizontal,
                                      bool useSeededRandom) const {
    if (run.empty()) return {};
    float sum = 0;
    for (GridIndex i : run)
        sum += static_cast<float>(isHorizontal ? i.x : i.y);
    const float m = sum / static_cast<float>(run.size());
    const GridIndex first = run.front();
    if (std::floor(m) == m) return first;
    const int lo = static_cast<int>(std::floor(m));
    const int hi = static_cast<int>(std::ceil(m));
    const GridIndex a = isHorizontal ? GridIndex{lo, first.y} : GridIndex{first.x, lo};
    const GridIndex b = isHorizontal ? GridIndex{hi, first.y} : GridIndex{first.x, hi};
    const VirtualCell* cellA = GetVirtualCellAt(a);
    const VirtualCell* cellB = GetVirtualCellAt(b);
    const bool aBlocked = cellA && !cellA->IsBlockNull();
    auto drawn = [&] {
        const float r = pw::Random::randomFloat(
            0, 1, useSeededRandom ? LevelActions::RANDOM_SESSION_ID : pw::Random::kDefaultSession);
        return r < 0.5f ? a : b;
    };
    if (aBlocked) return cellB ? drawn() : a;
    if (!cellB) return drawn();
    if (cellA && cellA->virtualBlock && cellA->virtualBlock->blockType == BlockType::JELLY)
        return a;
    if (cellB->virtualBlock) return b;
    return first;
}

}  // namespace app
