/*
 * Gathers the data for headless matches in one pass and fails early when no match could be played
 * from it. Load settles the tile table before the level lists, because each list is read with
 * those tiles. At least one kingdom must have levels, while a city list may be absent and just
 * leaves its slot empty.
 */
#include "sim/SimContent.h"

#include <cstdlib>

#include "app/common/I18n.h"
#include "app/grid/level/LevelFile.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/source_dir.h"

namespace sim {

std::filesystem::path SimContent::DefaultAssets() {
    // A variable that is set but empty counts as unset, so the source tree's folder is used.
    if (const char* env = std::getenv("QG_ASSETS"); env && *env) return env;
    return std::filesystem::path(eng::SourceDir()) / "assets";
}

std::optional<SimContent> SimContent::Load(const std::filesystem::path& assets) {
    if (!std::filesystem::is_directory(assets / "Resources")) {
        eng::Log::error("Sim: no Resources folder under " + assets.string());
        return std::nullopt;
    }
    eng::AssetStore store(assets / "AssetBundles", assets / "Resources");
    SimContent content;
    content.assets = assets;
    content.settings =
        std::make_shared<app::BoardViewSettings>(app::BoardViewSettings::load(store.resources()));
    // A failed load may have touched the table, so it is replaced as a whole by the defaults.
    if (!content.tiles.Load(store)) content.tiles = app::Grid::TileTable::Default();
    bool any = false;
    for (int k = 0; k < kKingdoms; ++k) {
        auto list = app::Grid::LevelFile::Load(store, app::Grid::LevelFile::KingdomListPath(k),
                                               content.tiles);
        // A kingdom without a list keeps its empty slot, so the array index stays the kingdom
        // number.
        if (!list) continue;
        content.kingdoms[static_cast<std::size_t>(k)] = std::move(*list);
        // Asks the stored list, since the local one has just been moved from.
        any = any || !content.kingdoms[static_cast<std::size_t>(k)].empty();
    }
    if (!any) {
        eng::Log::error("Sim: no two-player levels under " + assets.string());
        return std::nullopt;
    }
    for (int c = 0; c < kCities; ++c) {
        auto list =
            app::Grid::LevelFile::Load(store, app::Grid::LevelFile::CityListPath(c), content.tiles);
        if (list) content.cities[static_cast<std::size_t>(c)] = std::move(*list);
    }
    // The board and the match show their texts through the string tables,
    // as in the game; the tools read English.
    eng::AssetStore packages(assets, assets / "Resources");
    app::I18n::LoadLanguage("English", &packages);
    return content;
}

// Compares cell counts, so 9x7 (63) beats 8x7 (56). Null entries are skipped, and the result is
// null when no kingdom holds a level.
app::Grid::LevelDataPtr SimContent::LargestLevel() const {
    app::Grid::LevelDataPtr best;
    for (const auto& list : kingdoms)
        for (const auto& level : list)
            if (level &&
                (!best || level->Width() * level->Height() > best->Width() * best->Height()))
                best = level;
    return best;
}

}  // namespace sim
