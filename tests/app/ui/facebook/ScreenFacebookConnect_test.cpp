/*
 * Drives the Facebook connect screen through log in, link, unlink and invite, and checks the panel
 * shown, the prompts raised and the ids stored. Log-in state and server failures are set on the
 * fixture's services; the screen's call then starts a request and tick() runs frames until the
 * answer has arrived. Prompt messages are collected as each prompt is asked for, so their order
 * can be checked too. What the screen must show on its first frame has to be set before open().
 */
#include "app/ui/facebook/ScreenFacebookConnect.h"

#include <gtest/gtest.h>

#include "app/common/TransitionManager.h"
#include "app/data/save/GameData.h"
#include "app/startup/StartupFixture.h"
#include "engine/ui/label.h"
#include "platform/facebook/GraphRequests.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace {

using app::FacebookAccount;
using app::FLOW;
using app::ScreenFacebookConnect;

class ScreenFacebookConnectTest : public test::StartupFixture {
protected:
    ScreenFacebookConnectTest() {
        ScreenFacebookConnect::registerType();
        // The popup's ways in and out, as in the game (an earlier suite may
        // leave a stale one behind).
        app::TransitionManager::resetForTests();
        world->createObject("Transitions")->addComponent<app::TransitionManager>();
        world->setService<platform::GraphRequests>(&services.graph);
        // Each prompt's message as it was when the prompt was asked for.
        app::ConstantsEvent::eventFlow.add([this](FLOW flow, app::GameStateEnum) {
            // One action can raise two prompts in a row, and the second overwrites the static
            // message, so reading it at the end would lose the first.
            if (flow == FLOW::PROMPT_CONTINUE_OPEN)
                prompts.push_back(app::ScreenPromptContinue::PromptMessage);
        });
    }
    ~ScreenFacebookConnectTest() override {
        // The world goes first, and the screen with it, while the timers and the transition state
        // it may use are still there. Only then are those reset.
        world.reset();
        pw::Timer::resetForTests();
        app::TransitionManager::resetForTests();
    }

    ScreenFacebookConnect* open() {
        screen = openScreen<ScreenFacebookConnect>("FacebookConnect");
        frame();  // first frame
        return screen;
    }
    void tick(double s) {
        // Rounds to the nearest whole frame. With 60 frames a second, 0.1 s gives 6.5, cut to 6;
        // without the half, a quotient just under 6 would run only 5.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            // The unscaled tick comes before the frame, so timers that fall due have run when the
            // frame starts.
            pw::unscaledUpdateEvent().raise(static_cast<float>(kFrame));
            frame();
        }
    }
    // A missing object counts as not shown, and so does one whose parent is hidden.
    bool shown(eng::GameObject* o) const { return o && o->activeInHierarchy(); }
    int checks() const { return services.graph.count("send"); }

    ScreenFacebookConnect* screen = nullptr;
    std::vector<std::string> prompts;
};

TEST_F(ScreenFacebookConnectTest, LoggedInShowsItsPanelAndChecksTheAppRequestsOnce) {
    services.facebook.setLoggedIn(true);
    FacebookAccount::PlayerName = "Robin";
    eng::LogCapture log;
    ASSERT_TRUE(open());
    EXPECT_TRUE(shown(screen->loggedInGO));
    EXPECT_FALSE(shown(screen->loggedOutGO));
    // Texts appear here as their key in brackets; the player's name follows directly.
    EXPECT_EQ(screen->signedInAsText->text(), "[facebook_signed_in_as]Robin");
    tick(0.1);
    // Several frames have run by now, so a check repeated every frame would count more than 1.
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(services.graph.last("send")->param("path"), "/me/apprequests");
    EXPECT_TRUE(log.contains("Success"));
    // The request needs the access token, but no log line may carry it.
    for (const eng::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find(services.facebook.accessToken()), std::string::npos) << line.text;
}

TEST_F(ScreenFacebookConnectTest, LoggedOutShowsTheRewardAndSendsNothing) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(shown(screen->loggedInGO));
    EXPECT_TRUE(shown(screen->loggedOutGO));
    EXPECT_NE(screen->getDiamondsText->text().find("facebook_rewards"), std::string::npos);
    tick(0.1);
    // The request would need a logged-in user, so nothing goes out even after some frames.
    EXPECT_EQ(checks(), 0);
    screen->UnlinkFacebookAccount();  // not logged in: nothing
    tick(0.5);
    EXPECT_FALSE(services.gameServer.called("unlink"));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ScreenFacebookConnectTest,
       AFailedServerLinkShowsTheErrorThenTheLinkedPromptAndSwitchesPanels) {
    FacebookAccount::PlayerName = "Before";
    ASSERT_TRUE(open());
    // Only the server's link fails; the log in to Facebook succeeds. That is why the error prompt
    // is followed by the linked one and the panel still switches.
    services.gameServer.failCalls("link", "Facebook ID is already in use.");
    screen->LinkFacebookAccount();
    // Checked before any tick: the loading screen opens within the call itself.
    EXPECT_TRUE(raised(FLOW::LOADING_OPEN));
    tick(0.2);
    EXPECT_EQ(prompts, (std::vector<std::string>{"[init_facebook_login_error]",
                                                 "[settings_prompt_facebook_linked]"}));
    EXPECT_TRUE(raised(FLOW::LOADING_CLOSE));
    EXPECT_TRUE(shown(screen->loggedInGO));
    EXPECT_EQ(screen->signedInAsText->text(), "[facebook_signed_in_as]Sam")
        << "the label names the player who just logged in, not the name of the opening";
}

// Over a fast server the link answers before the graph's first name does.
TEST_F(ScreenFacebookConnectTest, AFirstNameThatComesAfterTheLogInStillReachesTheLabel) {
    ASSERT_TRUE(open());
    // Raised by hand while no name is known, so the label holds just its key until NameChanged
    // fills it in.
    FacebookAccount::LoggedIn.raise();
    EXPECT_EQ(screen->signedInAsText->text(), "[facebook_signed_in_as]");
    FacebookAccount::PlayerName = "Late";
    FacebookAccount::NameChanged.raise();
    EXPECT_EQ(screen->signedInAsText->text(), "[facebook_signed_in_as]Late");
}

TEST_F(ScreenFacebookConnectTest, ACancelledLogInShowsTheErrorPrompt) {
    ASSERT_TRUE(open());
    // The outcome is set before linking. With no log in there is no linked prompt, and the
    // logged-out panel stays.
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Cancelled);
    screen->LinkFacebookAccount();
    tick(0.1);
    EXPECT_EQ(prompts, (std::vector<std::string>{"[init_facebook_login_error]"}));
    EXPECT_TRUE(shown(screen->loggedOutGO));
}

TEST_F(ScreenFacebookConnectTest, UnlinkLogsOutAndShowsTheUnlinkedPrompt) {
    services.facebook.setLoggedIn(true);
    ASSERT_TRUE(open());
    screen->UnlinkFacebookAccount();
    tick(0.5);
    EXPECT_EQ(prompts, (std::vector<std::string>{"[settings_prompt_facebook_unlinked]"}));
    EXPECT_TRUE(shown(screen->loggedOutGO));
}

TEST_F(ScreenFacebookConnectTest, AnInviteFillsTheFirstFreeSlot) {
    services.facebook.setLoggedIn(true);
    app::GameData* game = app::Database::GameData();
    ASSERT_TRUE(game);
    // Slot 0 is taken, so the new request id has to go to slot 1 and leave this one as it is.
    game->InviteIds()[0] = "older";
    ASSERT_TRUE(open());
    screen->SendInvite();
    tick(0.1);
    EXPECT_EQ(services.facebook.last("showAppRequest")->param("message"),
              "Come play this great game!");
    EXPECT_EQ(game->InviteIds()[0], "older");
    EXPECT_EQ(game->InviteIds()[1], "req1");
}

TEST_F(ScreenFacebookConnectTest, TheCloseButtonRaisesTheCloseFlowAndLeavesTheEvents) {
    ASSERT_TRUE(open());
    screen->OnClickClose();
    EXPECT_TRUE(raised(FLOW::FACEBOOK_CONNECT_CLOSE));
    // The ticks after this let the removal finish before the event is raised.
    world->destroy(&screen->gameObject());
    tick(0.1);
    FacebookAccount::LoggedIn.raise();  // no handler of the gone screen runs
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
