// A timed challenge: a region map of level nodes laid out on a grid, an
// entry fee in diamonds, and rewards along a follower bar that fills with
// the followers of the cleared nodes. A node can ask for a truck the
// player owns. The records are static data, one file per challenge under
// "Data/Challenges", played in the order of their ids; what the player did
// in each is the player record's (ChallengeSaveData).
#pragma once

#include <string>
#include <vector>

#include "app/data/RewardData.h"
#include "engine/json/fields.h"

namespace eng {
class AssetStore;
}

namespace app {

struct ChallengeDataNode {
    int FollowerValue = 1;    // 1 or more; also picks the badge colour
    int RequireTruckID = -1;  // -1: any truck

    ENG_FIELDS(FollowerValue, RequireTruckID)
};

struct ChallengeData {
    static constexpr const char* kFolder = "Data/Challenges";

    int ID = 0;
    std::string ChallengeLocale = "Region";  // localisation key of the title
    std::string ChallengeWelcomeMessage;     // localisation key
    int NumDiamondsToEnter = 0;
    std::string RegionImage;                  // sprite of the map
    std::vector<int> MapDimensions = {1, 1};  // columns, rows
    std::vector<ChallengeDataNode> Nodes;     // in index order
    std::vector<RewardData> rewards;          // along the follower bar
    std::vector<int> thresholds;              // followers of each reward

    ENG_FIELDS(ID, ChallengeLocale, ChallengeWelcomeMessage, NumDiamondsToEnter, RegionImage,
               MapDimensions, Nodes, rewards, thresholds)

    int Columns() const;  // at least 1
    int Rows() const;     // at least 1, and enough for every node
    int TotalFollowers() const;

    // Every challenge file under kFolder, by id. A file that does not read,
    // or whose nodes or rewards do not fit, is logged and left out.
    static std::vector<ChallengeData> LoadAll(eng::AssetStore& store);
    // Empty when the record is usable, else why not.
    std::string Problem() const;
};

}  // namespace app
