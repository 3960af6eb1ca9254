// The search screen's choice of opponent at its first frame, the human
// search with its fall-back to the computer, and the way back to the hub.
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/save/PlayerData.h"
#include "app/network/GameServer.h"
#include "app/network/Matchmaker.h"
#include "app/network/NetworkHub.h"
#include "app/network/SocketFakes.h"
#include "app/network/SocketWrapper.h"
#include "app/shell/FlowWorld.h"
#include "app/shell/Main.h"
#include "engine/game_object.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace {

using app::ScreenPvpMatchmaking;
using Step = app::TUTORIAL_STEP;

// The screen, GameServer, Matchmaker and SocketWrapper keep static state, so the fixture clears it
// on both sides of a test. A fake client stands in for the server and logs the calls that
// searched() counts.
class SearchScreenTest : public ::testing::Test {
protected:
    SearchScreenTest() {
        app::GameServer::resetForTests();
        app::SocketWrapper::resetEventsForTests();
        app::Matchmaker::resetEventsForTests();
        app::GameServer::setClient(&client);
        app::ConstantsApp::GameServiceLoginFail = true;  // the device log-in
        hub = w.world.createObject("NetworkHub")->addComponent<app::NetworkHub>();
        player().setIsFirstPlay(false);
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { raised.push_back(f); });
    }
    ~SearchScreenTest() override {
        // The subscription's callback writes to `raised`, so it is dropped before anything else
        // here can raise a flow.
        flows.reset();
        ScreenPvpMatchmaking::drawPercent = nullptr;
        app::ConstantsApp::OfflineModeEnabled = false;
        app::ConstantsApp::GameServiceLoginFail = false;
        // Tests that destroy the screen themselves must set the pointer to null, or it would be
        // destroyed twice here.
        if (screen) w.world.destroyImmediate(&screen->gameObject());
        app::GameServer::resetForTests();
        app::SocketWrapper::resetEventsForTests();
        app::Matchmaker::resetEventsForTests();
    }
    static app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    // The default time-out of 10 s lies well beyond the 2.75 s that the choice test watches, so
    // there the fall-back cannot be mistaken for a first choice.
    void remoteShare(int percent, float timeout = 10) {
        remote.set("BOT_MATCH_FREQUENCY", static_cast<std::int32_t>(percent));
        remote.set("MATCHMAKING_ai_timeout", timeout);
        app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    }
    void open(int kingdom, int draw) {
        player().setKingdomID(kingdom);
        // The draw is fixed in place of a random one, and both it and the kingdom must be set
        // before the frame below, in which the screen makes its choice.
        ScreenPvpMatchmaking::drawPercent = [draw] { return draw; };
        eng::GameObject* object = w.world.createObject("PvpMatchmakingScreen");
        back = w.world.createObject("Back");
        screen = object->addComponent<ScreenPvpMatchmaking>();
        screen->backButton = back;
        w.frame();  // the first frame decides
    }
    void seconds(float s) { w.frames(static_cast<int>(s * 60)); }
    bool searched() const { return client.log.count("addMatchmaker") > 0; }
    // OtherPlayer is static and outlives the screen, so a test that opens several screens has to
    // reset it between them.
    bool computerChosen() const { return ScreenPvpMatchmaking::OtherPlayer != nullptr; }
    // The matchmaker pairs the first ticket with someone.
    void matchFound() {
        platform::MatchmakerMatched matched;
        // This has to be the ticket the fake client gave the search, the same one the log shows
        // when a search is withdrawn.
        matched.ticket = "ticket-1";
        matched.token = "tok";
        client.last->listener.matchmakerMatched(matched);
    }

    test::FlowWorld w;
    test::FakeClient client;
    platform::InProcessRemoteSettings remote;
    app::NetworkHub* hub = nullptr;
    ScreenPvpMatchmaking* screen = nullptr;
    eng::GameObject* back = nullptr;
    std::vector<app::FLOW> raised;
    eng::Subscription flows;
};

// The computer is chosen when the draw is below the share: with a share of 30 a draw of 29 gives
// the computer and 30 a search. A share of 0 therefore never picks it, and 100 does so even for a
// draw of 99.
struct Choice {
    const char* name;
    bool offline;
    int share;
    int draw;
    int kingdom;
    std::vector<Step> completed;
    enum { Search, ComputerAfterWait, ComputerAtOnce } expected;
    int tutorialStepAfter;  // -1: unchanged
};

TEST_F(SearchScreenTest, TheFirstFrameChoosesThePersonOrTheComputer) {
    // The kingdom rows use a share of 0, so a computer opponent there can come from the tutorial
    // rule alone.
    const std::vector<Choice> cases = {
        {"a person by default", false, 0, 0, 1, {}, Choice::Search, -1},
        {"offline mode", true, 0, 50, 1, {}, Choice::ComputerAfterWait, -1},
        {"the whole share", false, 100, 99, 1, {}, Choice::ComputerAfterWait, -1},
        {"inside the share", false, 30, 29, 1, {}, Choice::ComputerAfterWait, -1},
        {"just past the share", false, 30, 30, 1, {}, Choice::Search, -1},
        {"kingdom 2 before its tutorial", false, 0, 0, 2, {}, Choice::ComputerAtOnce, 29},
        {"kingdom 4 before its tutorial", false, 0, 0, 4, {}, Choice::ComputerAtOnce, 30},
        {"kingdom 0 before the first reward", false, 0, 0, 0, {}, Choice::ComputerAtOnce, -1},
        {"kingdom 2 after its tutorial",
         false,
         0,
         0,
         2,
         {Step::KINGDOM_2_TUTORIAL},
         Choice::Search,
         -1},
        {"kingdom 0 after the first reward",
         false,
         0,
         0,
         0,
         {Step::FTUE_REWARD_CHECKPOINT_1},
         Choice::Search,
         -1},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        // searched() counts over the whole log and computerChosen() reads a static, so either
        // would carry the last case's answer into this one.
        client.log = {};
        ScreenPvpMatchmaking::LocalPlayer.reset();
        ScreenPvpMatchmaking::OtherPlayer.reset();
        app::ConstantsApp::OfflineModeEnabled = c.offline;
        remoteShare(c.share);
        player().setTutorialsCompleted(c.completed);
        // A known step to start from, so that a case which must leave the step alone can be told
        // from one that moves it.
        player().setTutorialStep(Step::COIN_FLIP);
        open(c.kingdom, c.draw);
        // Read straight after the first frame, before any waiting could change the button.
        const bool backShown = back->activeSelf();
        seconds(0.25f);  // the matchmaker's stop answers first
        // The choice is sampled at 0.25 s, 1.75 s and 2.75 s. A computer chosen at once shows in
        // the first sample, one chosen after the wait only in the last, and a search in none.
        const bool atOnce = computerChosen();
        seconds(1.5f);
        const bool beforeWait = computerChosen();
        seconds(1);
        EXPECT_EQ(searched(), c.expected == Choice::Search);
        EXPECT_EQ(atOnce, c.expected == Choice::ComputerAtOnce);
        EXPECT_EQ(beforeWait, c.expected == Choice::ComputerAtOnce);
        EXPECT_EQ(computerChosen(), c.expected != Choice::Search);
        EXPECT_EQ(backShown, c.expected != Choice::ComputerAtOnce);
        if (c.tutorialStepAfter >= 0)
            EXPECT_EQ(static_cast<int>(player().TutorialStep()), c.tutorialStepAfter);
        else
            EXPECT_EQ(player().TutorialStep(), Step::COIN_FLIP);
        w.world.destroyImmediate(&screen->gameObject());
        w.world.destroyImmediate(back);
        screen = nullptr;
        // The matchmaker belongs to GameServer and not to the destroyed screen, so a search left
        // running would reach into the next case.
        app::GameServer::Matchmaker().Stop();  // as the screen's own ways out do
        seconds(0.25f);
    }
}

TEST_F(SearchScreenTest, NoPersonWithinTheTimeOutMeansTheComputer) {
    // With a share of 0 the draw of 50 cannot pick the computer, so a computer opponent must come
    // from the 3 s time-out. It is absent at 2.5 s and present by 4 s.
    remoteShare(0, 3);
    open(1, 50);
    EXPECT_TRUE(searched());
    EXPECT_TRUE(hub->IsEnabled);
    seconds(2.5f);
    EXPECT_FALSE(computerChosen());
    seconds(1.5f);
    EXPECT_TRUE(computerChosen());
    EXPECT_FALSE(hub->IsEnabled) << "the match is played against the computer here";
    EXPECT_TRUE(app::GameServer::Matchmaker().IsNotMatching());
    EXPECT_EQ(client.log.count("removeMatchmaker ticket-1"), 1) << "the ticket was withdrawn";
}

TEST_F(SearchScreenTest, AFoundMatchLocksTheScreenSoTheFallBackDoesNothing) {
    remoteShare(0, 3);
    open(1, 50);
    seconds(0.5f);
    matchFound();
    seconds(0.5f);
    EXPECT_TRUE(screen->InputLocked());
    // Five seconds have now passed since the search began, well beyond its limit of 3 s.
    seconds(4);
    EXPECT_FALSE(computerChosen()) << "the person's match start comes from the hub";
    // The lock also covers the way back: once a match is found the click must raise no flow.
    screen->OnClickBack();
    EXPECT_TRUE(raised.empty());
}

TEST_F(SearchScreenTest, ASearchAgainAfterAnEndedMatchWaitsItsWholeTimeOut) {
    remoteShare(0, 3);
    open(1, 50);
    seconds(1);
    matchFound();
    seconds(0.5f);
    app::NetworkHub::OnServerMatchEnd.raise();  // the match fell through: search again
    // The second search began at about 1.5 s, so its limit falls at 4.5 s. This check at 4 s is
    // past the first search's limit of 3 s but inside the second's; the next, at 5 s, is past
    // both.
    seconds(2.5f);
    EXPECT_FALSE(computerChosen()) << "the first search's fall-back is gone";
    seconds(1);
    EXPECT_TRUE(computerChosen());
}

TEST_F(SearchScreenTest, BackStopsTheSearchAndReturnsToTheHub) {
    remoteShare(0, 3);
    open(1, 50);
    seconds(0.5f);
    screen->OnClickBack();
    seconds(0.5f);
    ASSERT_FALSE(raised.empty());
    // The first flow raised is the one that counts, so nothing may come before the return to the
    // hub.
    EXPECT_EQ(raised.front(), app::FLOW::MAIN_HUB_OPEN);
    seconds(4);
    EXPECT_FALSE(computerChosen()) << "the fall-back went with the search";
}

TEST_F(SearchScreenTest, TheMatchTakesItsSauceUnlessUnlimitedOrAChallenge) {
    struct Case {
        int cost, before;
        bool unlimited, challenge;
        int after;
    };
    // A cost of 2 takes 5 down to 3, while a cost of 9 stops at 0 instead of going to -4.
    // Unlimited sauce and a challenge each leave the 5 untouched on their own.
    for (const Case& c : std::vector<Case>{{2, 5, false, false, 3},
                                           {9, 5, false, false, 0},
                                           {2, 5, true, false, 5},
                                           {2, 5, false, true, 5},
                                           {0, 5, false, false, 5}}) {
        SCOPED_TRACE(testing::Message() << c.cost << " " << c.unlimited << " " << c.challenge);
        ScreenPvpMatchmaking::matchCost = c.cost;
        player().setSauce(c.before);
        player().setHasUnlimitedSauce(c.unlimited);
        app::Main::IsChallengeFlow = c.challenge;
        // Offline mode leads to the computer after its short wait, so each case gets a match
        // within 2.5 s without a person being found.
        app::ConstantsApp::OfflineModeEnabled = true;
        open(1, 50);
        seconds(2.5f);
        EXPECT_TRUE(computerChosen());
        EXPECT_EQ(player().Sauce(), c.after);
        w.world.destroyImmediate(&screen->gameObject());
        w.world.destroyImmediate(back);
        screen = nullptr;
    }
    // The fixture's destructor does not restore these values, so the test has to, or later tests
    // would inherit them.
    ScreenPvpMatchmaking::matchCost = 0;
    app::Main::IsChallengeFlow = false;
    player().setHasUnlimitedSauce(false);
}

TEST_F(SearchScreenTest, TheScreenHoldsTheHubsSwipesUntilItGoes) {
    // Switched on first, so that finding it off after opening is the screen's doing.
    app::ConstantsApp::hubInputEnabled = true;
    remoteShare(0, 3);
    open(1, 50);
    EXPECT_FALSE(app::ConstantsApp::hubInputEnabled);
    w.world.destroyImmediate(&screen->gameObject());
    screen = nullptr;
    EXPECT_TRUE(app::ConstantsApp::hubInputEnabled);
}

// The error control stops the search and leads to the connect-fail screen.
TEST_F(SearchScreenTest, TheErrorControlLeadsToTheConnectFailScreen) {
    remoteShare(0, 3);
    open(1, 50);
    screen->OnClickError();
    seconds(0.5f);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.front(), app::FLOW::MATCHMAKING_ERROR);
    // This runs past the 3 s time-out, so a fall-back that survived the error would show here.
    seconds(4);
    EXPECT_FALSE(computerChosen()) << "the fall-back went with the search";
}

}  // namespace
