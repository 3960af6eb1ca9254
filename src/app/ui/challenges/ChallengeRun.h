// One challenge node's match, from its start on the challenges screen to
// its result on the end screen. Begin marks the node as the one being
// played in the player's record and raises the challenge flow (the match
// then takes no sauce); the end screen's Report records the win or loss on
// that node and ends the flow, so a later match costs sauce again. The
// hub's arrival also ends a flow that never reached an end screen (the
// search left before a match).
#pragma once

#include <optional>
#include <vector>

#include "app/data/ChallengeData.h"

namespace app::Save {
class PlayerData;
}

namespace app::ChallengeRun {

struct Result {
    int challengeId = -1;
    int node = -1;
    bool won = false;
    int followers = 0;  // of the challenge, after this match
    int totalFollowers = 0;
    int retryPrice = 0;     // diamonds, after a loss
    int nodeFollowers = 0;  // what the node is worth
};

void Begin(Save::PlayerData& player, const ChallengeData& data, int node);
// Nothing outside the challenge flow, or when the played node is not
// known; the caller saves.
std::optional<Result> Report(Save::PlayerData& player, const std::vector<ChallengeData>& all,
                             bool won);
void End();

}  // namespace app::ChallengeRun
