// Leaderboards held in memory: a write replaces the player's record on that
// board; a list ranks by score, then subscore. Answers come in a later frame of the world it is
// given, or at once without one. Tests make writes fail with failCalls("writeLeaderboardRecord")
// and read back the records. A session without a user id is refused
// ("invalid session").
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/CallRecorder.h"
#include "platform/gameserver/Leaderboards.h"

namespace eng {
class World;
}

namespace platform {

class InProcessLeaderboards : public LeaderboardClient, public CallRecorder {
public:
    InProcessLeaderboards() : CallRecorder("leaderboards") {}

    void setWorld(eng::World* world) { world_ = world; }

    void writeLeaderboardRecord(const GameSession& session, const std::string& boardId,
                                std::int64_t score, std::int64_t subscore,
                                const std::optional<std::string>& metadata,
                                WriteDone done) override;
    void listLeaderboardRecords(const GameSession& session, const std::string& boardId,
                                const std::vector<std::string>& ownerIds, int limit,
                                ListDone done) override;

    // The player's record on the board, if written.
    std::optional<LeaderboardRecord> record(const std::string& boardId,
                                            const std::string& ownerId) const;

private:
    eng::World* world_ = nullptr;
    std::shared_ptr<std::map<std::pair<std::string, std::string>, LeaderboardRecord>> records_ =
        std::make_shared<std::map<std::pair<std::string, std::string>, LeaderboardRecord>>();
};

}  // namespace platform
