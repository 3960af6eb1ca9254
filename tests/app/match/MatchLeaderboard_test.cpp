#include "app/match/MatchLeaderboard.h"

#include <gtest/gtest.h>

#include "app/network/GameServer.h"
#include "engine/log.h"
#include "platform/gameserver/InProcessLeaderboards.h"

namespace {

TEST(MatchLeaderboardTest, TheScoreIsTheLevelsPlaceInTheCampaign) {
    EXPECT_EQ(app::MatchLeaderboard::ScoreFor(2, 5), 38);
    EXPECT_EQ(app::MatchLeaderboard::ScoreFor(0, 0), 1);
}

TEST(MatchLeaderboardTest, WithoutAGameServerSessionTheWriteFailsAndIsLogged) {
    app::GameServer::resetForTests();
    platform::InProcessLeaderboards boards;
    app::MatchLeaderboard::setClient(&boards);
    eng::LogCapture log;
    eng::AsyncOp op = app::MatchLeaderboard::Write(38);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.contains("Trying to save score: 38"));
    EXPECT_TRUE(log.containsPart("Score not saved: no game-server session"));
    EXPECT_FALSE(boards.called("writeLeaderboardRecord"));
    app::MatchLeaderboard::setClient(nullptr);
}

}  // namespace
