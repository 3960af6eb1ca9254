/*
 * Checks how the game gets, reuses and loses its game-server session. BeginSession chooses a
 * sign-in, Facebook before Play Games, and logs in with it; GetSession hands back the held session
 * until it expires and then logs in again. HandleNetworkError stops the heartbeat at once but
 * reaches the start-up screen through the action queue. The services have no world and answer
 * inside the calls, while the fixture's world still runs, so the network-error tests step it with
 * seconds() before looking at the flows.
 */
#include "app/network/GameServer.h"

#include <gtest/gtest.h>

#include "app/network/NetworkHub.h"
#include "app/startup/StartupFixture.h"
#include "engine/log.h"

namespace {

using app::GameServer;

class GameServerTest : public test::StartupFixture {
protected:
    GameServerTest() {
        services.setWorld(nullptr);  // answers inside the calls
        // Analytics is switched on and bound to the in-process services so that the attribution
        // event checked in the first test is recorded.
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
    }
    // BeginSession does not sign the player in by itself: without this call or a Facebook log-in
    // it has nothing to log in with and fails.
    void signInToPlayGames() { app::GooglePlayAccount::Login(); }
};

TEST_F(GameServerTest, BeginSessionLogsInWithPlayGamesAndKeepsTheIdentity) {
    signInToPlayGames();
    eng::AsyncOp op = GameServer::BeginSession();
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FALSE(GameServer::UserId().empty());
    EXPECT_EQ(GameServer::Username(), "Player");
    EXPECT_EQ(services.gameServer.last("authenticate")->param("method"), "google");
    EXPECT_EQ(app::Authenticator::Authentication, app::AuthenticationType::Google);
    EXPECT_EQ(services.attribution.events("af_network_session_authenticated").size(), 1u);
}

TEST_F(GameServerTest, FacebookComesFirstWhenLoggedIn) {
    signInToPlayGames();
    // Both sign-ins are now available, so the method sent shows which one is preferred, not just
    // which one was there.
    services.facebook.setLoggedIn(true);
    EXPECT_FALSE(GameServer::BeginSession()->failed());
    EXPECT_EQ(services.gameServer.last("authenticate")->param("method"), "facebook");
    EXPECT_EQ(services.gameServer.last("authenticate")->param("importFriends"), "true");
    EXPECT_EQ(app::Authenticator::Authentication, app::AuthenticationType::Facebook);
}

TEST_F(GameServerTest, WithNeitherSignInThereIsNoSession) {
    eng::LogCapture log;
    eng::AsyncOp op = GameServer::BeginSession();
    EXPECT_EQ(op->error(), "the game-server session is null");
    EXPECT_TRUE(log.containsPart("Caught session authenticate exceptions : \n"));
    EXPECT_EQ(GameServer::UserId(), "");
    EXPECT_FALSE(services.gameServer.called("authenticate"));
}

TEST_F(GameServerTest, GetSessionReusesTheHeldSessionUntilItExpires) {
    signInToPlayGames();
    ASSERT_FALSE(GameServer::BeginSession()->failed());
    {
        // The scope ends this capture, so the one declared below holds only the lines of the
        // log-in after the expiry.
        eng::LogCapture log;
        EXPECT_FALSE(GameServer::GetSession()->failed());
        EXPECT_TRUE(log.contains("Using old session"));
        EXPECT_EQ(services.gameServer.count("authenticate"), 1);
    }
    services.gameServer.expireSessions();
    eng::LogCapture log;
    EXPECT_FALSE(GameServer::GetSession()->failed());
    EXPECT_EQ(services.gameServer.count("authenticate"), 2);
    std::vector<std::string> order;
    // Leaving out the first letter matches both "Session" and "session".
    for (const auto& line : log.lines())
        if (line.text.find("ession") != std::string::npos) order.push_back(line.text);
    // Stops the test here if lines are missing, since the checks below index the first three.
    ASSERT_GE(order.size(), 3u);
    EXPECT_NE(order[0].find("Checking previous session"), std::string::npos);
    EXPECT_NE(order[1].find("Restore Session is Null"), std::string::npos);
    EXPECT_NE(order[2].find("[AuthenticateSession]"), std::string::npos);
}

TEST_F(GameServerTest, ANetworkErrorSendsThePlayerBackToTheStartUpScreenInItsErrorState) {
    auto* hub = world->createObject("NetworkHub")->addComponent<app::NetworkHub>();
    // Starts as connected so that the change to Disconnected can be seen.
    hub->State = app::NetworkHubState::BothConnected;
    GameServer::HandleNetworkError();
    EXPECT_TRUE(flows.empty());  // through the action queue
    seconds(0.1);
    EXPECT_EQ(hub->State, app::NetworkHubState::Disconnected);
    EXPECT_EQ(app::ScreenInit::OpenToState, app::ScreenInit::InitScreenState::Error);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].flow, app::FLOW::INIT_OPEN);
}

TEST_F(GameServerTest, ANetworkErrorWhileTheStartUpScreenIsOpenRaisesNothing) {
    // One Screen component is all the template needs for the manager to have a screen open in the
    // Init state.
    auto tmpl = pw::ScreenTemplate::from(eng::Template::fromJson(
        "InitScreen", {{"components", {{{"type", "Screen"}, {"id", "InitScreen"}}}}}));
    pw::Screens::ScreenManager::OpenScreen(tmpl, nullptr,
                                           app::ScreenStateOf(app::GameStateEnum::Init));
    GameServer::HandleNetworkError();
    seconds(0.1);
    EXPECT_TRUE(flows.empty());
    // OpenToState keeps its Start value, so the error is not stored for a later opening either.
    EXPECT_EQ(app::ScreenInit::OpenToState, app::ScreenInit::InitScreenState::Start);
}

}  // namespace

namespace {

TEST_F(GameServerTest, EverySessionHandedOutRestartsTheHeartbeatAndANetworkErrorStopsIt) {
    int starts = 0, stops = 0;
    GameServer::onStartHeartbeat = [&] { ++starts; };
    GameServer::onStopHeartbeat = [&] { ++stops; };
    signInToPlayGames();
    ASSERT_FALSE(GameServer::BeginSession()->failed());
    ASSERT_FALSE(GameServer::GetSession()->failed());
    // One start comes from the new session and one from the reused session, so GetSession restarts
    // the heartbeat even when it sends no log-in.
    EXPECT_EQ(starts, 2);
    GameServer::SocketWrapper();  // the socket wrapper exists, with no socket yet
    GameServer::HandleNetworkError();
    EXPECT_EQ(stops, 1);  // at once, on the calling thread
    seconds(0.2);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].flow, app::FLOW::INIT_OPEN);
}

}  // namespace
