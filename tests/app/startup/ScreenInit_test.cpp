/*
 * Follows the start-up screen from Play through sign-in and loading to the hub, to a held match or
 * to the error panel. Each phase ends when both its answer and its minimum time of about one
 * second have come, in either order; ReadyToConnect and ReadyToLoad mean that one of the two is
 * still awaited. Sign-in failures lead into offline mode, while a failed load leads to the error.
 * The tests choose latencies and waits so that a check falls just before or just after such a
 * moment.
 */
#include "app/startup/ScreenInit.h"

#include <gtest/gtest.h>

#include "app/network/NetworkHub.h"
#include "app/startup/StartupFixture.h"
#include "engine/log.h"

namespace {

using app::FLOW;
using State = app::ScreenInit::InitScreenState;
using ScreenInitTest = test::InitScreenFixture;

// The session answers first and the timer second in both phases, so the whole way takes about two
// seconds: connecting until 1.0 s, loading until 2.0 s, with checks at 0.5, 1.1 and 2.1 s.
TEST_F(ScreenInitTest, PlaySignsInLoadsAndGoesToTheHubFromInit) {
    open();
    EXPECT_EQ(state(), State::Start);
    EXPECT_TRUE(shown(screen->PlayButton));
    EXPECT_TRUE(shown(screen->ConnectFBButton));
    EXPECT_FALSE(shown(screen->LoaderWidgetBG));

    screen->OnPlayButtonClick();
    EXPECT_FALSE(shown(screen->PlayButton));
    EXPECT_TRUE(shown(screen->LoaderWidgetBG));
    seconds(0.5);  // the session answered long ago, the minimum time has not passed
    EXPECT_EQ(state(), State::ReadyToConnect);
    EXPECT_FALSE(app::ConstantsApp::OfflineModeEnabled);
    EXPECT_EQ(app::GameServer::PublicName, "Player");
    EXPECT_FALSE(app::GameServer::UserId().empty());
    EXPECT_EQ(app::Authenticator::Authentication, app::AuthenticationType::Google);

    seconds(0.6);
    EXPECT_EQ(state(), State::ReadyToLoad);  // the local load was quick
    EXPECT_FALSE(raised(FLOW::MAIN_HUB_OPEN));
    seconds(1.0);
    ASSERT_TRUE(raised(FLOW::MAIN_HUB_OPEN));
    EXPECT_EQ(flows.back().state, app::GameStateEnum::Init);
    // Input stays locked after leaving, so a late tap cannot start another attempt.
    EXPECT_TRUE(screen->inputLocked);
}

TEST_F(ScreenInitTest, ASlowSessionMovesOnTheMomentItAnswers) {
    // 180 frames at 60 a second are 3 s. At 2.9 s the screen still waits for the answer, and at
    // 3.1 s it is already loading, with no further minimum time added.
    services.gameServer.setLatencyFrames(180);  // about 3 s
    open();
    screen->OnPlayButtonClick();
    seconds(2.9);
    EXPECT_EQ(state(), State::ReadyToConnect);  // the timer came first
    seconds(0.2);
    EXPECT_TRUE(inLoadPhase());
}

TEST_F(ScreenInitTest, NoWayToSignInGoesOnOffline) {
    struct Case {
        const char* name;
        bool playGamesFails;
        bool serverRefuses;
        bool facebookLoggedIn;
        bool offline;
        const char* publicName;
    };
    // Only a run without a server session is offline. When the session is refused, the name from
    // Play Games is kept although the run is offline. In the last row Play Games fails, but the
    // Facebook login supplies both the session and the name Robin, so the run stays online.
    const Case cases[] = {
        {"neither sign-in", true, false, false, true, "[default_player_name]0"},
        {"session refused", false, true, false, true, "Player"},
        {"Facebook as fallback", true, false, true, false, "Robin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Static state left by the previous row would decide this one, so it is reset first. The
        // screens and fake services are then registered again before anything opens.
        test::resetStartupState();
        app::registerStartupScreens();
        app::GameServer::setClient(&services.gameServer);
        app::FacebookSDK::setSdk(&services.facebook);
        app::GooglePlayAccount::Initialize(services.googlePlayGames);
        services.googlePlayGames.setSignInError(c.playGamesFails ? "SIGN_IN_REQUIRED" : "");
        // Removes the refusal set by an earlier row, which would otherwise make the Facebook row
        // go offline too.
        services.gameServer.clearFailures();
        if (c.serverRefuses) services.gameServer.failCalls("authenticate");
        services.facebook.setLoggedIn(c.facebookLoggedIn);
        services.facebook.setFirstName("Robin");
        // The previous row's screen has to go before the next one opens, or both would react to
        // the same events.
        if (screen) world->destroyImmediate(&screen->gameObject());
        open();
        screen->OnPlayButtonClick();
        seconds(1.1);
        EXPECT_TRUE(inLoadPhase());
        EXPECT_EQ(app::ConstantsApp::OfflineModeEnabled, c.offline);
        EXPECT_EQ(app::GameServer::PublicName, c.publicName);
    }
}

// An unreachable server is given up after about three seconds: still waiting at 2.9 s, loading
// offline at 3.2 s. It is not treated as an error.
TEST_F(ScreenInitTest, AnUnreachableServerTimesOutIntoOfflineMode) {
    services.gameServer.setUnreachable(true);
    open();
    screen->OnPlayButtonClick();
    seconds(2.9);
    EXPECT_EQ(state(), State::ReadyToConnect);
    EXPECT_FALSE(app::ConstantsApp::OfflineModeEnabled);
    seconds(0.3);
    EXPECT_TRUE(inLoadPhase());
    EXPECT_TRUE(app::ConstantsApp::OfflineModeEnabled);
}

// A failure 0.3 s into loading is held as ErrorTriggered until the minimum time is over, then
// becomes Error. One at 1.5 s comes after that time and shows at once.
TEST_F(ScreenInitTest, ALoadErrorShowsTheErrorPanelOnlyOnceTheMinimumTimeIsOver) {
    struct Case {
        double failAfter;      // seconds into the load phase
        State rightAfterFail;  // state at once
    };
    const Case cases[] = {{0.3, State::ErrorTriggered}, {1.5, State::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAfter);
        if (screen) world->destroyImmediate(&screen->gameObject());
        holdLoads();
        open();
        screen->OnPlayButtonClick();
        seconds(1.05);
        ASSERT_EQ(state(), State::MinLoadTime);
        seconds(c.failAfter);
        // Completing with a message means failure; complete() without one means success.
        load->complete("disk on fire");
        seconds(0.05);
        EXPECT_EQ(state(), c.rightAfterFail);
        seconds(1.0);
        EXPECT_EQ(state(), State::Error);
        EXPECT_TRUE(shown(screen->errorContainer));
        EXPECT_FALSE(shown(screen->mainContainer));
    }
}

// One run can report both failures because a failed sign-in does not stop the screen from going on
// to load.
TEST_F(ScreenInitTest, SignInAndLoadFailuresAreReportedWithTheirMessages) {
    app::ConstantsApp::AnalyticsEnabled = true;
    app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
    services.googlePlayGames.setSignInError("SIGN_IN_REQUIRED");
    holdLoads();
    open();
    screen->OnPlayButtonClick();
    seconds(1.05);
    load->complete("disk on fire");
    seconds(0.05);
    // Returns the message of the first matching event that has one. The text "(none)" makes a
    // missing event readable in the failure output.
    auto message = [&](const std::string& event) {
        for (const auto& e : services.analytics.events())
            if (e.name == event)
                for (const auto& p : e.parameters)
                    if (p.name == "error_message") return std::get<std::string>(p.value);
        return std::string("(none)");
    };
    EXPECT_EQ(message("NetworkLoginFailed"), "SIGN_IN_REQUIRED");
    EXPECT_EQ(message("DatabaseLoadFailed"), "disk on fire");
}

TEST_F(ScreenInitTest, AnAnswerInAStateThatDoesNotExpectItShowsTheError) {
    open();
    screen->OnConnectComplete();  // still at Start
    EXPECT_EQ(state(), State::Error);
    // Back to Start, since the state is already Error and the second call would otherwise prove
    // nothing.
    screen->SetState(State::Start);
    screen->OnLoadComplete();
    EXPECT_EQ(state(), State::Error);
}

// The saved step itself is not counted as completed: step 5 with an empty list gives the five
// entries 0 to 4.
TEST_F(ScreenInitTest, FillsTheCompletedTutorialsUpToTheSavedStepWhenNoneAreListed) {
    holdLoads();
    open();
    app::Database::PlayerData()->setTutorialStep(app::TUTORIAL_STEP::GAMEPLAY_RECIPE);  // 5
    screen->OnPlayButtonClick();
    seconds(1.05);
    load->complete();
    seconds(1.1);
    ASSERT_TRUE(raised(FLOW::MAIN_HUB_OPEN));
    const auto& done = app::Database::PlayerData()->TutorialsCompleted();
    ASSERT_EQ(done.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<int>(done[i]), i);
}

TEST_F(ScreenInitTest, AHeldMatchIsRejoinedInsteadOfTheHub) {
    auto* hub = world->createObject("NetworkHub")->addComponent<app::NetworkHub>();
    hub->setHoldsMatch(true);
    open();
    screen->OnPlayButtonClick();
    // Long enough for both phases, about one second each, with some margin.
    seconds(2.2);
    EXPECT_TRUE(raised(FLOW::REJOIN_MATCH_OPEN));
    EXPECT_FALSE(raised(FLOW::MAIN_HUB_OPEN));
}

// The answer is due after 20 frames, but the screen is destroyed right after Play, so the callback
// must notice that its screen is gone.
TEST_F(ScreenInitTest, AnswersForAScreenThatIsGoneAreDropped) {
    services.gameServer.setLatencyFrames(20);
    open();
    screen->OnPlayButtonClick();
    world->destroyImmediate(&screen->gameObject());
    // Started after the destruction, so only what the late answer and the timers cause is
    // captured.
    eng::LogCapture log;
    seconds(2.5);
    EXPECT_TRUE(flows.empty());
    EXPECT_FALSE(log.containsPart("ReadyToConnect"));
}

}  // namespace
