// Level lists as shipped data: one JSON file per list under "Data/Levels/",
// "KingdomLevels0".."KingdomLevels7" for two-player matches and
// "LunchBreakLevels0".."LunchBreakLevels14" for the campaign cities:
//
//   {"levels":[{"kingdomId":0,"width":7,"height":7,"baseWinThreshold":600,
//               "generationMatchDatas":[{"tileDatas":["TileMeat"],"tileCounts":[3]}], ...}]}
//
// Enumerations are their numbers, except planted tile kinds, which are names
// resolved against the tile table. A list's order fixes the level indices
// both phones share; each level's ID is its index. Values that cannot be used
// are repaired or dropped with a log line; a level without a usable size is
// kept as the smallest board so that later indices do not move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid/level/LevelData.h"

namespace eng {
class AssetStore;
}

namespace app::Grid {

class TileTable;

class LevelFile {
public:
    static constexpr std::string_view kFolder = "Data/Levels/";
    static constexpr int kMaxSide = 12;
    static constexpr int kMinSide = 3;

    static std::string KingdomListPath(int kingdom);
    static std::string CityListPath(int city);

    // Null when the text is not a level list (logged); repairs are logged.
    static std::optional<std::vector<LevelDataPtr>> Parse(std::string_view text,
                                                          std::string_view source,
                                                          const TileTable& tiles);
    // Null when the resource is missing or unreadable (not logged when missing:
    // the caller knows whether the list is required).
    static std::optional<std::vector<LevelDataPtr>> Load(eng::AssetStore& store,
                                                         std::string_view path,
                                                         const TileTable& tiles);
};

}  // namespace app::Grid
