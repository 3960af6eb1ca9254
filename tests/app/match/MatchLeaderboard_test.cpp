/*
 * Checks how a campaign level becomes a leaderboard score and where a write gets its session: from
 * the game server when no online layer is passed, or from the layer handed to Write. Each write
 * test installs a local in-process board through the static setClient and sets it back to null
 * before the board goes out of scope, so no later test reaches a destroyed object. The outcome is
 * read from the returned operation, the captured log and the board itself.
 */
#include "app/match/MatchLeaderboard.h"

#include <gtest/gtest.h>

#include "app/data/RemoteGameplayData.h"
#include "app/match/MatchOnline.h"
#include "app/network/GameServer.h"
#include "engine/log.h"
#include "platform/gameserver/InProcessLeaderboards.h"

namespace {

// The place is one-based, so (0, 0) gives 1. The other pair fits sixteen places for each step of
// the first index: 2 * 16 + 5 + 1 = 38.
TEST(MatchLeaderboardTest, TheScoreIsTheLevelsPlaceInTheCampaign) {
    EXPECT_EQ(app::MatchLeaderboard::ScoreFor(2, 5), 38);
    EXPECT_EQ(app::MatchLeaderboard::ScoreFor(0, 0), 1);
}

TEST(MatchLeaderboardTest, WithoutAGameServerSessionTheWriteFailsAndIsLogged) {
    // Drops any session an earlier test left behind; the failure below depends on there being
    // none.
    app::GameServer::resetForTests();
    platform::InProcessLeaderboards boards;
    app::MatchLeaderboard::setClient(&boards);
    eng::LogCapture log;
    eng::AsyncOp op = app::MatchLeaderboard::Write(38);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.contains("Trying to save score: 38"));
    EXPECT_TRUE(log.containsPart("Score not saved: no game-server session"));
    // The write has to stop before it reaches the client, so the board must see no call.
    EXPECT_FALSE(boards.called("writeLeaderboardRecord"));
    app::MatchLeaderboard::setClient(nullptr);
}

// The online layer as the leaderboard uses it: only its session.
class LeaderboardOnline : public app::MatchOnline {
public:
    // The answer GameSession hands out; empty stands for a layer without a session.
    std::optional<platform::GameSession> session;
    int asked = 0;

    // Calls back before returning, which is why the write is already done when the test looks at
    // it.
    void GameSession(std::function<void(std::optional<platform::GameSession>)> done) override {
        ++asked;
        done(session);
    }
    bool IsActive() const override { return false; }
    app::NetworkHubState OnlineState() const override { return app::NetworkHubState::Idle; }
    void setState(app::NetworkHubState) override {}
    const std::string& FirstPlayer() const override { return none_; }
    const app::AccountData& LocalProfile() const override { return profile_; }
    const app::AccountData& OtherProfile() const override { return profile_; }
    const app::RemoteGameplayData& MatchTuning() const override { return tuning_; }
    void SendMatchEnd() override {}
    void SendMatchTimeout() override {}
    void SendMoveTimeout() override {}
    void SendFullStateResponse() override {}
    void PlayerTimeout() override {}
    void StopSending() override {}

private:
    std::string none_;
    app::AccountData profile_;
    app::RemoteGameplayData tuning_;
};

TEST(MatchLeaderboardTest, TheWriteTakesTheOnlineLayersSessionOrFailsWithoutOne) {
    platform::InProcessLeaderboards boards;
    app::MatchLeaderboard::setClient(&boards);
    LeaderboardOnline online;
    for (bool withSession : {true, false}) {
        online.session.reset();
        if (withSession) online.session = platform::GameSession{"token", "user-a", "Chef"};
        eng::LogCapture log;
        eng::AsyncOp op = app::MatchLeaderboard::Write(38, &online);
        ASSERT_TRUE(op->isDone()) << withSession;
        EXPECT_EQ(op->failed(), !withSession);
        EXPECT_EQ(log.containsPart("Score not saved: no game-server session"), !withSession);
    }
    // Two writes, two requests: the session is asked for anew and not kept from the first pass.
    EXPECT_EQ(online.asked, 2);
    // Left by the first pass and filed under the session's user id; the failed second pass does
    // not remove it.
    EXPECT_TRUE(boards.record(app::MatchLeaderboard::kBoardId, "user-a").has_value());
    app::MatchLeaderboard::setClient(nullptr);
}

}  // namespace
