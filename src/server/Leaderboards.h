// Leaderboards named by configuration: an exact id ("1p-followers") or a
// prefix ("kingdom-*"). A configured board comes into being with its first
// record; ids that no rule names are refused. One record per owner, merged
// by the board's operator (best, set, incr, decr); ranks follow its sort.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/Json.h"
#include "server/ServerConfig.h"

namespace qgs {

class Leaderboards {
public:
    using Clock = std::function<std::int64_t()>;
    Leaderboards(Database& db, const ServerContent& content, Clock clock);

    Json Write(const std::string& ownerId, const std::string& username,
               const std::string& leaderboardId, const Json& record);
    Json List(const std::string& leaderboardId, const std::vector<std::string>& ownerIds, int limit,
              const std::string& cursor);
    void Delete(const std::string& ownerId, const std::string& leaderboardId);

private:
    const LeaderboardRule& Rule(const std::string& leaderboardId) const;
    Json RecordJson(const std::string& leaderboardId, const std::string& ownerId, bool sortDesc);

    Database& db_;
    const ServerContent& content_;
    Clock clock_;
};

}  // namespace qgs
