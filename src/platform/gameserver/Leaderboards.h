// The game server's leaderboards: one record per (board, player), written
// with a score, a subscore and optional metadata under a valid session, and
// listed best first (the top N, and the records of given owners). Each
// answer comes once, on the main thread, with the records or an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/GameServerClient.h"

namespace platform {

struct LeaderboardRecord {
    std::string boardId;
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t subscore = 0;
    std::optional<std::string> metadata;
    std::int64_t rank = 0;  // 1 for the best; 0 when not listed
};

struct LeaderboardWriteResult {
    bool ok = false;
    std::string error;  // set when !ok
    LeaderboardRecord record;
};

struct LeaderboardListResult {
    bool ok = false;
    std::string error;                            // set when !ok
    std::vector<LeaderboardRecord> records;       // the top N, best first
    std::vector<LeaderboardRecord> ownerRecords;  // those of the owners asked for
};

class LeaderboardClient {
public:
    using WriteDone = std::function<void(LeaderboardWriteResult)>;
    using ListDone = std::function<void(LeaderboardListResult)>;

    virtual ~LeaderboardClient() = default;
    virtual void writeLeaderboardRecord(const GameSession& session, const std::string& boardId,
                                        std::int64_t score, std::int64_t subscore,
                                        const std::optional<std::string>& metadata,
                                        WriteDone done) = 0;
    virtual void listLeaderboardRecords(const GameSession& session, const std::string& boardId,
                                        const std::vector<std::string>& ownerIds, int limit,
                                        ListDone done) = 0;
};

}  // namespace platform
