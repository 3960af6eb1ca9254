// The kingdom leaderboards "kingdom-N" (N the kingdom id): after each
// two-player match's reveal, and after its rewarded video, the kingdom's
// star total is written as the player's score, subscore 0, no metadata.
// Nothing waits for the write and nothing is retried: the stars are saved
// locally whatever the server says. Offline (no session, no client) the
// write ends quietly with the reason; an answer from the server is logged.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/async_op.h"

namespace app {

class KingdomLeaderboard {
public:
    static std::string BoardId(int kingdomId) { return "kingdom-" + std::to_string(kingdomId); }
    // Completes when the record is written; fails with the reason otherwise.
    static eng::AsyncOp Write(int kingdomId, std::int64_t stars);
};

}  // namespace app
