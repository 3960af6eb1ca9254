/*
 * Saves a score to the leaderboard once a game session is known, and reports the outcome through
 * the returned operation. The session may arrive later, so the callbacks share ownership of that
 * operation, and every path through them completes it, with a reason on failure.
 */
#include "app/match/MatchLeaderboard.h"

#include <memory>
#include <string>

#include "app/match/MatchOnline.h"
#include "engine/log.h"
#include "platform/gameserver/Leaderboards.h"

namespace app {

eng::AsyncOp MatchLeaderboard::Write(std::int64_t score, MatchOnline* online) {
    auto result = std::make_shared<eng::AsyncOperation>();
    eng::Log::info("Trying to save score: " + std::to_string(score));
    auto write = [result, score](std::optional<platform::GameSession> session) {
        platform::LeaderboardClient* client = client_;
        if (!session || !client) {
            const std::string why = session ? "no leaderboard client" : "no game-server session";
            // Offline play is normal: the level still counts on this phone.
            if (session)
                eng::Log::warning("[MatchLeaderboard] Score not saved: " + why);
            else
                eng::Log::info("[MatchLeaderboard] Score not saved: " + why);
            // Completed with the reason, so that a caller waiting on the operation is released.
            result->complete(why);
            return;
        }
        client->writeLeaderboardRecord(
            *session, kBoardId, score, 0, std::nullopt,
            [result](platform::LeaderboardWriteResult written) {
                if (!written.ok) {
                    eng::Log::warning("[MatchLeaderboard] Score not saved: " + written.error);
                    result->complete(written.error);
                    return;
                }
                eng::Log::info("New record for '" + written.record.username + "' score '" +
                               std::to_string(written.record.score) + "'");
                result->complete();
            });
    };
    // A session source, when set, takes precedence over the online layer. With neither, write runs
    // at once without a session, so the operation is already complete when it is returned.
    if (sessionSource_)
        sessionSource_(std::move(write));
    else if (online)
        online->GameSession(std::move(write));
    else
        write(std::nullopt);
    return result;
}

}  // namespace app
