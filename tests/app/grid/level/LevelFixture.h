// Small level definitions and board read-outs for the level tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/grid/level/CellData.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/level/TileTable.h"
#include "support/assets_root.h"

namespace test {

struct LevelDraft {
    int kingdom = 1;
    int width = 7;
    int height = 7;
    int seed = 12345;
    std::vector<app::SeasoningTileType> seasonings;
    int minSeasoning = 0, maxSeasoning = 0;
    std::vector<app::BlockType> blocks;
    int minBlock = 0, maxBlock = 0;
    std::vector<app::Grid::GenerationMatchData> planted;
    std::vector<app::Grid::MultiDimensionalCellEntry> layout;
};

inline app::Grid::LevelDataPtr makeLevel(const LevelDraft& s) {
    auto level = std::make_shared<app::Grid::LevelData>();
    level->LevelCreatorSetAllData(0, s.kingdom, 500, 1.0f, s.planted, s.width, s.height,
                                  s.seasonings, s.blocks, s.minSeasoning, s.maxSeasoning,
                                  s.minBlock, s.maxBlock, s.layout, {});
    level->setGenerationSeed(s.seed);
    return level;
}

// A column-major layout of uniform flags, then cells set by the caller.
inline std::vector<app::Grid::MultiDimensionalCellEntry> uniformLayout(int w, int h,
                                                                       app::Grid::CellEntry e) {
    std::vector<app::Grid::MultiDimensionalCellEntry> columns(static_cast<std::size_t>(w));
    for (auto& c : columns) {
        c.cellEntryArray.assign(static_cast<std::size_t>(h), e);
        c.backgroundArray.assign(static_cast<std::size_t>(h), 0);
    }
    return columns;
}

// One letter per cell: D M G V C (foods), P (drop), . (no tile); then the
// block as a digit when there is one. Rows top first.
inline char tileLetter(const app::Grid::TileDataPtr& tile) {
    if (!tile) return '.';
    switch (tile->Type()) {
        case app::TileType::TileDairy:
            return 'D';
        case app::TileType::TileMeat:
            return 'M';
        case app::TileType::TileGrain:
            return 'G';
        case app::TileType::TileVeg:
            return 'V';
        case app::TileType::TileCandy:
            return 'C';
        case app::TileType::TileSinglePlayerDrop:
            return 'P';
        default:
            return '?';
    }
}

inline std::string render(const app::Grid::CellLayout& layout) {
    std::string out;
    for (int y = layout.height() - 1; y >= 0; --y) {
        for (int x = 0; x < layout.width(); ++x) {
            const auto& cell = layout.at(x, y);
            out += tileLetter(cell.TileData);
            if (cell.BlockData != app::BlockType::NONE)
                out += static_cast<char>('0' + static_cast<int>(cell.BlockData));
        }
        out += '\n';
    }
    return out;
}

}  // namespace test
