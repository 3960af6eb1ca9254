// The shipped data a headless match needs, read once per run: the board
// view's settings, the tile table, the two-player level lists, the
// campaign's city lists and the English string table (loaded into I18n).
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/grid/level/LevelData.h"
#include "app/grid/level/TileTable.h"
#include "app/grid/view/BoardViewSettings.h"

namespace sim {

struct SimContent {
    static constexpr int kKingdoms = 8;
    static constexpr int kCities = 15;

    // The folder it was read from (AssetBundles and Resources).
    std::filesystem::path assets;
    std::shared_ptr<const app::BoardViewSettings> settings;
    app::Grid::TileTable tiles = app::Grid::TileTable::Default();
    std::array<std::vector<app::Grid::LevelDataPtr>, kKingdoms> kingdoms;
    // The campaign's levels by city, in zone order.
    std::array<std::vector<app::Grid::LevelDataPtr>, kCities> cities;

    // The assets folder (holding AssetBundles and Resources); none when the
    // board settings or every level list is missing (logged).
    static std::optional<SimContent> Load(const std::filesystem::path& assets);
    // QG_ASSETS, else the source tree's assets.
    static std::filesystem::path DefaultAssets();
    // The level with the most cells over every kingdom (the first of equals).
    app::Grid::LevelDataPtr LargestLevel() const;
};

}  // namespace sim
