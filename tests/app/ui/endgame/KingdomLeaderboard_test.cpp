// The kingdom's star total goes to its own board "kingdom-N", subscore 0,
// no metadata; offline the write ends quietly (no warning).
#include "app/ui/endgame/KingdomLeaderboard.h"

#include <gtest/gtest.h>

#include "app/match/MatchLeaderboard.h"
#include "app/network/GameServer.h"
#include "engine/log.h"
#include "platform/gameserver/InProcessLeaderboards.h"

namespace {

// Runs the same write offline first and then with a session. The record read after the loop
// therefore comes from the second pass: 17 stars on the board of kingdom 2.
TEST(KingdomLeaderboardTest, TheStarsGoToTheKingdomsBoardOrEndQuietlyOffline) {
    app::GameServer::resetForTests();
    platform::InProcessLeaderboards boards;
    app::MatchLeaderboard::setClient(&boards);
    for (bool withSession : {false, true}) {
        SCOPED_TRACE(withSession);
        // The source answers inside the call, which is why the write can be expected to be done as
        // soon as it returns.
        app::MatchLeaderboard::setSessionSource(
            [withSession](std::function<void(std::optional<platform::GameSession>)> done) {
                if (withSession)
                    done(platform::GameSession{"token", "user-a", "Chef"});
                else
                    done(std::nullopt);
            });
        eng::LogCapture log;
        eng::AsyncOp op = app::KingdomLeaderboard::Write(2, 17);
        ASSERT_TRUE(op->isDone());
        // Offline the operation does fail, and the caller can see it, but the log must stay free
        // of warnings.
        EXPECT_EQ(op->failed(), !withSession);
        for (const eng::LogLine& line : log.lines())
            EXPECT_NE(line.level, eng::LogLevel::Warning)
                << line.text << ": offline is a normal run";
    }
    const auto record = boards.record("kingdom-2", "user-a");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->score, 17);
    EXPECT_EQ(record->subscore, 0);
    EXPECT_FALSE(record->metadata.has_value());
    // The client is a pointer to the local boards and must be cleared before they go out of scope.
    app::MatchLeaderboard::setSessionSource(nullptr);
    app::MatchLeaderboard::setClient(nullptr);
}

}  // namespace
