// The game server's leaderboards as far as the game writes them: one record
// per (board, player), written with a score, a subscore and optional
// metadata under a valid session. The answer comes once, on the main
// thread, with the written record (its owner's user name and score) or an
// error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gameserver/GameServerClient.h"

namespace platform {

struct LeaderboardRecord {
    std::string boardId;
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t subscore = 0;
    std::optional<std::string> metadata;
};

struct LeaderboardWriteResult {
    bool ok = false;
    std::string error;  // set when !ok
    LeaderboardRecord record;
};

class LeaderboardClient {
public:
    using WriteDone = std::function<void(LeaderboardWriteResult)>;

    virtual ~LeaderboardClient() = default;
    virtual void writeLeaderboardRecord(const GameSession& session, const std::string& boardId,
                                        std::int64_t score, std::int64_t subscore,
                                        const std::optional<std::string>& metadata,
                                        WriteDone done) = 0;
};

}  // namespace platform
