// The single-player leaderboard "1p-followers": after every single-player
// level, won or lost, the level's place in the campaign (kingdom x 16 +
// level id + 1) is written as the score, subscore 0, no metadata. Nothing
// waits for the write: its failure is logged and dropped, never retried.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/async_op.h"
#include "platform/gameserver/GameServerClient.h"

namespace platform {
class LeaderboardClient;
}

namespace app {

class MatchOnline;

class MatchLeaderboard {
public:
    static constexpr const char* kBoardId = "1p-followers";

    // Hands a valid session, or none, to its callback.
    using SessionSource =
        std::function<void(std::function<void(std::optional<platform::GameSession>)>)>;

    static void setClient(platform::LeaderboardClient* client) { client_ = client; }
    // When not set: the online layer's game-server session, none without one.
    static void setSessionSource(SessionSource source) { sessionSource_ = std::move(source); }
    static platform::LeaderboardClient* Client() { return client_; }
    static const SessionSource& sessionSource() { return sessionSource_; }

    static std::int64_t ScoreFor(int kingdomId, int levelId) {
        return static_cast<std::int64_t>(kingdomId) * 16 + levelId + 1;
    }
    // Completes when the record is written; fails with the reason otherwise.
    static eng::AsyncOp Write(std::int64_t score, MatchOnline* online = nullptr);

private:
    static inline platform::LeaderboardClient* client_ = nullptr;
    static inline SessionSource sessionSource_;
};

}  // namespace app
