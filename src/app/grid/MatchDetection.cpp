// The board's single match rule: runs of three or more through the checked
// cells, along the row and the column; a row run and a column run that meet
// at one checked cell join into a cross set (the L, T and plus shapes).
#include <algorithm>

#include "app/grid/MatchScan.h"

namespace app {

namespace {

const VirtualTile* tileIn(const VirtualCellGrid& cells, GridIndex index) {
    // Negatives are rejected before the casts, which would turn them into huge indices. Callers
    // get the same null for a cell off the grid and for an empty one.
    if (index.x < 0 || index.y < 0 || static_cast<std::size_t>(index.x) >= cells.size())
        return nullptr;
    const auto& column = cells[static_cast<std::size_t>(index.x)];
    if (static_cast<std::size_t>(index.y) >= column.size()) return nullptr;
    return column[static_cast<std::size_t>(index.y)].virtualTile.get();
}

VirtualTilePtr tilePtrIn(const VirtualCellGrid& cells, GridIndex index) {
    if (!tileIn(cells, index)) return nullptr;
    return cells[static_cast<std::size_t>(index.x)][static_cast<std::size_t>(index.y)].virtualTile;
}

// Walks from `start` by `step` while the board lasts. False when the walk
// met an earlier checked cell of the same kind: the run is not this cell's.
bool walk(const VirtualCellGrid& cells, GridIndex start, GridIndex step, int width, int height,
          TileType type, const std::vector<GridIndex>& checked, std::vector<GridIndex>& run) {
    // The start cell is never looked at; the caller has already put it in the run.
    for (GridIndex at = start + step; at.x >= 0 && at.y >= 0 && at.x < width && at.y < height;
         at = at + step) {
        const VirtualTile* neighbour = tileIn(cells, at);
        if (!neighbour) return true;
        // The earliest checked cell owns a run. With (0,0), (1,0) and (2,0) of one kind all
        // checked in that order, (0,0) collects all three; (1,0) then meets (0,0) on its left and
        // drops its run, so the three count once.
        if (ContainsIndex(checked, at) && neighbour->Type == type) {
            run.clear();
            return false;
        }
        if (!VirtualGrid::HasValidMatchProperties(neighbour, type)) return true;
        run.push_back(at);
    }
    return true;
}

}  // namespace

bool ContainsTile(const std::vector<VirtualTilePtr>& tiles, const VirtualTile* tile) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [tile](const VirtualTilePtr& t) { return t.get() == tile; });
}

bool VirtualGrid::HasValidMatchProperties(const VirtualTile* tile, TileType type) {
    // Blank is ruled out even when the wanted type is blank, so blank tiles never extend a run.
    return tile && tile->Type != TileType::TileBlank && tile->Type == type && !tile->Locked();
}

bool VirtualGrid::IndexSetsContainIndex(const std::vector<std::vector<GridIndex>>& sets,
                                        GridIndex index) {
    return std::any_of(sets.begin(), sets.end(), [index](const std::vector<GridIndex>& s) {
        return ContainsIndex(s, index);
    });
}

void VirtualGrid::CalculateMatchCenter(const std::vector<VirtualTilePtr>& tiles) {
    // Without tiles the last centre stays, and the division below never sees zero.
    if (tiles.empty()) return;
    eng::Vec2 sum;
    for (const auto& t : tiles)
        sum += view().CellWorldPosition(t->Index);
    lastMatchCenter_ = sum / static_cast<float>(tiles.size());
}

void VirtualGrid::CheckMatchesOnCells(const std::vector<GridIndex>& indices,
                                      bool isCascadeMatchCheck) {
    // This form checks the live board and resolves what it finds; the price is not handed back to
    // the caller.
    float score = 0;
    CheckMatchesOnCells(indices, score, isCascadeMatchCheck, true, nullptr, false);
}

void VirtualGrid::CheckMatchesOnCells(const std::vector<GridIndex>& indices, float& score,
                                      bool isCascadeMatchCheck, bool doResolutionStep,
                                      const VirtualCellGrid* cellsIn, bool isManualSwap) {
    score = 0;
    // A caller may pass another grid to check in place of the live one; the bounds of the walks
    // still come from the level.
    const VirtualCellGrid& cells = cellsIn ? *cellsIn : cells_;
    if (indices.empty()) return;

    MatchScan scan;
    const int width = level_.width;
    const int height = level_.height;

    // A run of 3 or more: fire the specials it caught; a run without one
    // counts as a match set. Returns whether it was accepted as a set.
    auto takeRun = [&](std::vector<GridIndex>& run) {
        if (run.size() < 3) return false;
        bool heldSpecial = false;
        for (GridIndex at : run) {
            VirtualTilePtr t = tilePtrIn(cells, at);
            if (!t) continue;
            if (t->IsSpecialTileAndCascadable()) {
                heldSpecial = true;
                AddTilesFromSpecialMatch(t, scan.matchedTiles, scan.clearedColumns,
                                         scan.clearedRows);
            }
            // Row and column runs share their checked cell, and a fired special may have added
            // tiles already, so each tile is looked up before it is added.
            if (!ContainsTile(scan.matchedTiles, t.get())) scan.matchedTiles.push_back(t);
        }
        // The run's tiles stay matched, but it is not listed as a set, so it cannot become an arm
        // of a cross either.
        if (heldSpecial) return false;
        scan.matchSets.push_back(run);
        return true;
    };

    // Reused by every checked cell.
    std::vector<GridIndex> run, rowRun, columnRun;
    for (GridIndex index : indices) {
        rowRun.clear();
        columnRun.clear();
        const VirtualTilePtr tile = tilePtrIn(cells, index);
        if (!tile || tile->Locked()) continue;
        // Added before the walks, and only for cells with an unlocked tile, so skipped cells never
        // claim a run.
        scan.checked.push_back(index);

        // A Cross tile moved by hand needs no run: it fires once as Horizontal and once as
        // Vertical, and its cell is not searched for runs.
        if (isManualSwap && tile->SpecialType == SpecialTileType::Cross) {
            scan.crossFired = true;
            AddTilesFromSpecialMatch(tile, scan.matchedTiles, scan.clearedColumns, scan.clearedRows,
                                     SpecialTileType::Horizontal);
            AddTilesFromSpecialMatch(tile, scan.matchedTiles, scan.clearedColumns, scan.clearedRows,
                                     SpecialTileType::Vertical);
            continue;
        }

        run.assign(1, index);
        // The second direction is walked only if the first did not give the run up; a cleared run
        // is then too short for takeRun.
        if (walk(cells, index, {-1, 0}, width, height, tile->Type, scan.checked, run))
            walk(cells, index, {1, 0}, width, height, tile->Type, scan.checked, run);
        if (takeRun(run)) rowRun = run;

        run.assign(1, index);
        if (walk(cells, index, {0, -1}, width, height, tile->Type, scan.checked, run))
            walk(cells, index, {0, 1}, width, height, tile->Type, scan.checked, run);
        if (takeRun(run)) columnRun = run;

        // Both arms are non-empty only when each was accepted as a set of its own.
        if (!rowRun.empty() && !columnRun.empty() &&
            !IndexSetsContainIndex(scan.crossSets, index)) {
            std::vector<GridIndex> cross = rowRun;
            // The checked cell is the first entry of both runs, so the column's copy is skipped:
            // two arms of three make a cross of five cells.
            cross.insert(cross.end(), columnRun.begin() + 1, columnRun.end());
            scan.crossSets.push_back(std::move(cross));
            scan.crossCentres.push_back(index);
            scan.anyCross = true;
            // The two arms were the last sets pushed, so cutting two entries removes exactly them
            // and the cross replaces both.
            scan.matchSets.resize(scan.matchSets.size() - 2);
        }
    }

    // Pricing also runs when nothing matched. Without the resolution step the caller gets only the
    // score, and resolveMatch is not reached.
    score = match().PriceMatch(&scan.matchSets, scan.matchedTiles,
                               static_cast<float>(cascadeMultiplier_), doResolutionStep);
    if (!doResolutionStep) return;
    resolveMatch(scan, score, isCascadeMatchCheck, indices);
}

}  // namespace app
