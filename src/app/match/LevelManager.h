// The single chooser of the level being played. It holds one list of
// two-player levels per kingdom (0..7) and one list of campaign levels per
// city (0..14), chooses a level, stamps it with this play's index and seed
// and keeps it as the current level. In an online match only the level
// record (kingdom, index, seed) travels; both phones take the level from it.
//
// Local choices draw from "def", never from the board's session. When it
// wakes in a world with an asset store and holds no levels yet, it loads the
// tile table and the level lists from the built-in resources (LevelFile.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/data/LevelRecord.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/level/TileTable.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class AssetStore;
}

namespace app {

class LevelManager : public eng::Component {
public:
    static constexpr int kKingdomCount = 8;
    static constexpr int kCityCount = 15;
    using LevelList = std::vector<Grid::LevelDataPtr>;

    ~LevelManager() override;
    static LevelManager* Instance() { return instance_; }
    // The id of the level being played (0 without a level manager).
    static int CurrentLevelId();

    void awake() override;
    void onDestroy() override;

    // Null until a level is chosen.
    Grid::LevelData* CurrentLevelData() const { return current_.get(); }
    const Grid::LevelDataPtr& CurrentLevel() const { return current_; }

    // A level of the kingdom for a new two-player match (index and seed drawn).
    // A kingdom outside 0..7 re-seeds the current level as level 0.
    Grid::LevelData* LoadLevelData(int worldID);
    // The level an online match agreed on, with its seed; the level's ID is
    // left as it is. An index outside the kingdom's list is refused (null,
    // logged, the current level unchanged): the phones disagree on the levels.
    Grid::LevelData* LoadLevelData(const LevelRecord& record);
    // The campaign level of the current zone (ConstantsApp::singlePlayerZoneId)
    // of the city; a city outside 0..14 uses city 0.
    Grid::LevelData* Load1PLevelData(int cityID);

    static eng::Color GetKingdomBackgroundColor(int kingdom);

    // The shipped tile table and level lists; false when any required part
    // is missing or unreadable (logged; what could be read is kept).
    bool LoadContent(eng::AssetStore& store);

    const LevelList& KingdomLevels(int kingdom) const;
    void setKingdomLevels(int kingdom, LevelList levels);
    const LevelList& LunchBreakLevels(int city) const;
    void setLunchBreakLevels(int city, LevelList levels);
    const Grid::TileTable& Tiles() const { return tiles_; }
    void setTiles(Grid::TileTable tiles) { tiles_ = std::move(tiles); }

private:
    bool holdsLevels() const;
    int chooseKingdomIndex(int kingdom, int count);
    Grid::LevelData* makeCurrent(const Grid::LevelDataPtr& level, std::int32_t id);

    std::array<LevelList, kKingdomCount> kingdomLevels_;
    std::array<LevelList, kCityCount> lunchBreakLevels_;
    Grid::TileTable tiles_ = Grid::TileTable::Default();
    Grid::LevelDataPtr current_;

    static inline LevelManager* instance_ = nullptr;
};

}  // namespace app
