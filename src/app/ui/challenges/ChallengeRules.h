// The rules of a challenge, over its static record and the player's record
// of it: which nodes can be tapped, the follower bar's fill, the rewards the
// bar has reached and not yet handed out, which challenge is the current
// one, and where each node and reward marker sits.
//
// Nodes are laid out row by row from the top left of the map, one cell of
// (map width / columns) x (map height / rows) each, so no two overlap.
#pragma once

#include <vector>

#include "app/data/ChallengeData.h"
#include "app/data/save/ChallengeSaveData.h"

namespace app::Save {
class PlayerData;
}

namespace app::ChallengeRules {

int CurrentFollowers(const ChallengeData& data, const ChallengeSaveData& save);
// Current over total, within 0..1; 0 when the challenge is worth nothing.
float FillAmount(const ChallengeData& data, const ChallengeSaveData& save);
bool Completed(const ChallengeData& data, const ChallengeSaveData& save);

// A node not cleared (or priced for a retry) can be played, and one that
// asks for a truck only once the player owns it.
bool IsClickable(const ChallengeDataNode& node, const ChallengeNodeSaveData& state,
                 bool ownsRequiredTruck);
bool OwnsTruck(int truckId);  // -1 (none asked) counts as owned

// Indexes of the rewards whose threshold the followers have reached and
// that were not handed out yet, in order.
std::vector<int> RewardsReached(const ChallengeData& data, const ChallengeSaveData& save);

// The player's record of `data`, with one node record per node.
ChallengeSaveData& Progress(Save::PlayerData& player, const ChallengeData& data);
// The first challenge not completed (the last when all are); -1 with none.
int CurrentIndex(const std::vector<ChallengeData>& all, Save::PlayerData& player);
const ChallengeData* Find(const std::vector<ChallengeData>& all, int id);

struct Place {
    float x = 0, y = 0;  // the cell's centre, from the map's centre
    float width = 0, height = 0;
};
Place NodePlace(int index, int columns, int rows, float mapWidth, float mapHeight);
// A reward marker's x from the bar's centre; kept on the bar.
float MarkerX(int threshold, int totalFollowers, float barWidth);

}  // namespace app::ChallengeRules
