/*
 * Sends one star total to a kingdom's board and hands back an operation that finishes when the
 * outcome is known. The session comes from the first route that applies: an installed session
 * source, no session at all when there is no game-server client, or a session request to the
 * server. Each route ends in the same write lambda, which completes the operation plainly or with
 * a reason.
 */
#include "app/ui/endgame/KingdomLeaderboard.h"

#include <memory>
#include <optional>

#include "app/match/MatchLeaderboard.h"
#include "app/network/GameServer.h"
#include "engine/log.h"
#include "platform/gameserver/Leaderboards.h"

namespace app {

eng::AsyncOp KingdomLeaderboard::Write(int kingdomId, std::int64_t stars) {
    // The callbacks share ownership of this operation, so it stays alive even when the caller
    // drops the returned handle, as the end screen does.
    auto result = std::make_shared<eng::AsyncOperation>();
    const std::string board = BoardId(kingdomId);
    auto write = [result, board, stars](std::optional<platform::GameSession> session) {
        platform::LeaderboardClient* client = MatchLeaderboard::Client();
        if (!session || !client) {
            const std::string why = session ? "no leaderboard client" : "no game-server session";
            eng::Log::info("[KingdomLeaderboard] '" + board + "' not written: " + why);
            result->complete(why);
            return;
        }
        client->writeLeaderboardRecord(
            *session, board, stars, 0, std::nullopt,
            [result](platform::LeaderboardWriteResult written) {
                if (!written.ok) {
                    eng::Log::info("[KingdomLeaderboard] Not written: " + written.error);
                    result->complete(written.error);
                    return;
                }
                eng::Log::info("New record for '" + written.record.username + "' score '" +
                               std::to_string(written.record.score) + "'");
                result->complete();
            });
    };
    if (const auto& source = MatchLeaderboard::sessionSource()) {
        source(std::move(write));
        return result;
    }
    if (!GameServer::Client()) {
        write(std::nullopt);
        return result;
    }
    eng::AsyncOp op = GameServer::GetSession();
    // A failed request is passed on as no session, so it ends in the same logged reason as being
    // offline.
    auto answer = [op, write] { write(op->failed() ? std::nullopt : GameServer::HeldSession()); };
    if (op->isDone())
        answer();
    else
        op->completed.add([answer](eng::AsyncOperation&) { answer(); });
    return result;
}

}  // namespace app
