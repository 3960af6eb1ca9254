/*
 * Works out a challenge's progress and layout from the static record and the player's record,
 * which are matched by node position. Progress is the way in to the player's record: it fits the
 * node list to the static one, and CurrentIndex goes through it for each challenge it looks at.
 * The other functions change nothing and cope with lists of unequal length. Screen and match code
 * share these functions, so both count followers the same way.
 */
#include "app/ui/challenges/ChallengeRules.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"

namespace app::ChallengeRules {

// Sums cleared nodes only, over the shorter of the two lists, so a record not yet fitted counts
// its absent nodes as not cleared.
int CurrentFollowers(const ChallengeData& data, const ChallengeSaveData& save) {
    int total = 0;
    const std::size_t n = std::min(data.Nodes.size(), save.nodes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (save.nodes[i].IsCleared) total += data.Nodes[i].FollowerValue;
    return total;
}

float FillAmount(const ChallengeData& data, const ChallengeSaveData& save) {
    const int total = data.TotalFollowers();
    if (total <= 0) return 0;
    return std::clamp(static_cast<float>(CurrentFollowers(data, save)) / static_cast<float>(total),
                      0.0f, 1.0f);
}

// A record shorter than the node list is not complete. A challenge without nodes counts as
// completed, so CurrentIndex passes over it.
bool Completed(const ChallengeData& data, const ChallengeSaveData& save) {
    if (save.nodes.size() < data.Nodes.size()) return false;
    for (std::size_t i = 0; i < data.Nodes.size(); ++i)
        if (!save.nodes[i].IsCleared) return false;
    return true;
}

bool IsClickable(const ChallengeDataNode& node, const ChallengeNodeSaveData& state,
                 bool ownsRequiredTruck) {
    const bool playable = !state.IsCleared || state.IsFailed();
    return playable && (node.RequireTruckID == -1 || ownsRequiredTruck);
}

bool OwnsTruck(int truckId) {
    if (truckId == -1) return true;
    if (truckId < 0) return false;
    const TruckData* truck = Database::Trucks().get(truckId);
    const TruckSaveData* save = truck ? truck->SaveData() : nullptr;
    return save && save->Owned();
}

std::vector<int> RewardsReached(const ChallengeData& data, const ChallengeSaveData& save) {
    std::vector<int> due;
    const int followers = CurrentFollowers(data, save);
    const std::size_t n = std::min(data.rewards.size(), data.thresholds.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        // Reaching the threshold exactly is enough: 10 followers earn a reward set at 10. Granted
        // rewards are left out, so asking again after marking them returns nothing new.
        if (followers >= data.thresholds[i] && !save.RewardGranted(index)) due.push_back(index);
    }
    return due;
}

// Returns a reference into the player's record, so callers' changes land there directly. The
// player is marked dirty only when the fitting changed something.
ChallengeSaveData& Progress(Save::PlayerData& player, const ChallengeData& data) {
    ChallengeSaveData& save = player.GetChallengeData(data.ID);
    if (save.FitNodes(data.Nodes.size())) player.setIsDirty(true);
    return save;
}

int CurrentIndex(const std::vector<ChallengeData>& all, Save::PlayerData& player) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!Completed(all[i], Progress(player, all[i]))) return static_cast<int>(i);
    return all.empty() ? -1 : static_cast<int>(all.size()) - 1;
}

const ChallengeData* Find(const std::vector<ChallengeData>& all, int id) {
    for (const ChallengeData& c : all)
        if (c.ID == id) return &c;
    return nullptr;
}

// With 4 columns and 3 rows on an 800 x 600 map, cells are 200 x 200. Index 5 falls in column 1,
// row 1, so x is -400 + 200 * 1.5 = -100 and y is 300 - 200 * 1.5 = 0. Positive y is up.
Place NodePlace(int index, int columns, int rows, float mapWidth, float mapHeight) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Place place;
    place.width = mapWidth / static_cast<float>(columns);
    place.height = mapHeight / static_cast<float>(rows);
    const int column = index % columns;
    const int row = index / columns;
    place.x = -mapWidth / 2 + place.width * (static_cast<float>(column) + 0.5f);
    place.y = mapHeight / 2 - place.height * (static_cast<float>(row) + 0.5f);
    return place;
}

// A threshold of 30 out of 120 on a bar 400 wide is a share of 0.25, giving x = -100. With no
// followers to win, the marker goes to the right end.
float MarkerX(int threshold, int totalFollowers, float barWidth) {
    if (totalFollowers <= 0) return barWidth / 2;
    const float share =
        std::clamp(static_cast<float>(threshold) / static_cast<float>(totalFollowers), 0.0f, 1.0f);
    return (share - 0.5f) * barWidth;
}

}  // namespace app::ChallengeRules
