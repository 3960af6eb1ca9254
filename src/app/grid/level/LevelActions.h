// The seeded level generator, and the search for possible moves on the live
// board that shares its pattern tables.
//
// GenerateLevel seeds the level session with the seed it is given (by
// default the level's own) and then draws,
// in this order: one index per planted match that found room, then one per
// filled cell whose candidate list was not empty, column by column from the
// left and bottom to top within a column. Nothing else draws, so two phones
// with the same level, tile table and seed build the same layout.
//
// The live-board searches draw nothing from the level session (the hint's
// pick uses "def").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/grid/VirtualCell.h"
#include "app/grid/level/CellData.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/level/LevelPatterns.h"
#include "app/grid/level/TileTable.h"

namespace app::Grid {

// A placement of a planted match (not a cell block).
struct Block {
    const LevelPattern* pattern = nullptr;
    TileDataPtr tileData;
    GridIndex gridIndex;
};

using Move = std::array<GridIndex, 2>;

class LevelActions {
public:
    static constexpr std::string_view RANDOM_SESSION_ID = app::LevelActions::RANDOM_SESSION_ID;

    static CellLayout GenerateLevel(const LevelData& level, const TileTable& tiles,
                                    std::int32_t seed);
    static CellLayout GenerateLevel(const LevelData& level, const TileTable& tiles) {
        return GenerateLevel(level, tiles, level.GenerationSeed());
    }
    static std::vector<Block> FindPossibleBlocks(const TileDataPtr& tileData, int length,
                                                 const CellLayout& layout);
    static void PopulateGridWithBlock(CellLayout& layout, const Block& block);
    // 0 .. 2147483647 from "def"; never the level session.
    static std::int32_t GenerateLevelSeed();

    // Every swap that completes a line of three, in table, pattern and
    // column-then-row order, without repeats and without cells holding a block.
    static std::vector<Move> GetAllPossibleMatches(const LevelData& level,
                                                   const VirtualCellGrid& cells,
                                                   const TileTable& tiles);
    static bool CheckIndexForExistingPattern(const LevelPattern& pattern,
                                             const VirtualCellGrid& cells, GridIndex origin,
                                             const TileData& tileData, const LevelData& level);
    static Move GetSwapIndicesOfMatch3Pattern(const LevelPattern& pattern, GridIndex origin);
    // One possible move whose cells hold no block, drawn from "def"; none without one.
    static std::optional<Move> GetTilesInPossibleMatch(const LevelData& level,
                                                       const VirtualCellGrid& cells,
                                                       const TileTable& tiles);
    // Room to plant a line of three on the live board; none when a line is
    // already one swap away.
    static std::optional<std::vector<Block>> FindOrGetNewBlock(const VirtualCellGrid& cells,
                                                               const TileTable& tiles);
};

}  // namespace app::Grid
