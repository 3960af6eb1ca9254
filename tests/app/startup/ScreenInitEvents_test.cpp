/*
 * Drives the start-up screen with what reaches it from outside the plain Play path: Facebook
 * outcomes, a newer remote version, confirm prompts, application focus and retry. The tests set up
 * the fake services, open the screen, act on it, advance time with frame() or seconds(), then read
 * its state and the flows raised. An attempt has a connect phase and a load phase, each lasting at
 * least about one second, and the waits are chosen around those limits. With holdLoads() the load
 * stays open until the test completes it through load.
 */
#include <gtest/gtest.h>

#include "app/network/NetworkHub.h"
#include "app/startup/ScreenInit.h"
#include "app/startup/StartupFixture.h"

namespace {

using app::FLOW;
using State = app::ScreenInit::InitScreenState;
using ScreenInitEventsTest = test::InitScreenFixture;

// Runs the three outcomes on one screen, so it also shows that a cancelled or failed login leaves
// the screen ready for another try. The answer arrives a frame after the click, which is why the
// FacebookLogin state and the loader can be seen first.
TEST_F(ScreenInitEventsTest, FacebookOutcomes) {
    open();
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Cancelled);
    screen->OnFacebookConnectButtonClick();
    EXPECT_EQ(state(), State::FacebookLogin);
    EXPECT_TRUE(shown(screen->LoaderWidgetBG));
    frame();
    EXPECT_EQ(state(), State::Start);

    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Failed, "denied");
    screen->OnFacebookConnectButtonClick();
    frame();
    // Cancelling and failing both return to Start, but only the failure is followed by a prompt
    // with a message.
    EXPECT_EQ(state(), State::Start);
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage, "[init_facebook_login_error]");
    EXPECT_TRUE(raised(FLOW::PROMPT_CONTINUE_OPEN));

    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::LoggedIn);
    screen->OnFacebookConnectButtonClick();
    // LoggedIn waits for the server link of the Facebook identity.
    for (int i = 0; i < 10 && state() == State::FacebookLogin; ++i)
        frame();
    // The loop gives up after ten frames, so a link that never answers fails here instead of
    // hanging the test.
    EXPECT_EQ(state(), State::MinConnectTime);
    EXPECT_EQ(services.gameServer.last("link")->param("method"), "facebook");
    seconds(1.1);
    EXPECT_EQ(app::Authenticator::Authentication, app::AuthenticationType::Facebook);
}

// The login is set before open(), so the screen already finds it when it lays out its buttons.
TEST_F(ScreenInitEventsTest, LoggedInToFacebookTheStartHidesItsButtonAndCentresPlay) {
    services.facebook.setLoggedIn(true);
    open();
    EXPECT_FALSE(shown(screen->ConnectFBButton));
    eng::RectTransform* play = screen->PlayButton->rectTransform();
    // Anchors at one half with no offset put the button in the middle of its parent.
    EXPECT_EQ(play->anchorMin(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(play->anchoredPosition(), eng::Vec2(0, 0));
}

TEST_F(ScreenInitEventsTest, ARemoteVersionAboveOursOffersTheUpdate) {
    holdLoads();
    open();
    app::Database::RemoteSettingsData()->setAndroidAppUpdatePassive("1.0.20");
    screen->OnPlayButtonClick();
    // Passes the connect phase and leaves the load waiting. After complete(), another 1.1 s passes
    // the load phase's minimum time.
    seconds(1.05);
    load->complete();
    seconds(1.1);
    ASSERT_TRUE(raised(FLOW::PROMPT_CONFIRM_OPEN));
    EXPECT_FALSE(raised(FLOW::MAIN_HUB_OPEN));
    // Confirming only opens the store page, so the prompt has to stay: closing it is what leads on
    // to the hub.
    EXPECT_FALSE(app::ScreenPromptConfirm::ShouldCloseOnConfirm);
    EXPECT_EQ(app::ScreenPromptConfirm::PromptMessage, "[version_update_passive]");

    app::ScreenPromptConfirm::OnConfirmAction.raise();  // to the store; the prompt stays
    ASSERT_EQ(application.openedURLs().size(), 1u);
    EXPECT_EQ(application.openedURLs()[0], app::ConstantsApp::APP_STORE_URL);
    EXPECT_FALSE(raised(FLOW::MAIN_HUB_OPEN));

    app::ScreenPromptConfirm::OnCloseAction.raise();
    EXPECT_TRUE(raised(FLOW::MAIN_HUB_OPEN));
}

// The prompt's actions are static and shared, so the screen also hears the confirm or close of a
// prompt it did not open.
TEST_F(ScreenInitEventsTest, AnotherConfirmPromptCountsAsTheOfflineQuestion) {
    open();
    screen->SetState(State::MinConnectTime);
    // No frame runs after SetState, so the step to ReadyToConnect can come only from this confirm,
    // not from a timer or a session.
    app::ScreenPromptConfirm::OnConfirmAction.raise();
    EXPECT_TRUE(app::ConstantsApp::OfflineModeEnabled);
    EXPECT_EQ(state(), State::ReadyToConnect);
    app::ScreenPromptConfirm::OnCloseAction.raise();
    EXPECT_EQ(state(), State::Error);
}

// Without a held match, focus leaves the screen at Start. With one, it begins connecting without a
// tap on Play.
TEST_F(ScreenInitEventsTest, FocusWithAHeldMatchStartsAgain) {
    auto* hub = world->createObject("NetworkHub")->addComponent<app::NetworkHub>();
    open();
    screen->onApplicationFocus(true);
    EXPECT_EQ(state(), State::Start);
    hub->setHoldsMatch(true);
    screen->onApplicationFocus(true);
    EXPECT_EQ(state(), State::MinConnectTime);
}

// Focus mid-phase starts a new attempt; the first attempt's session, which
// answers late, must not count for the new one.
TEST_F(ScreenInitEventsTest, FocusInTheConnectPhaseDropsTheEarlierSessionsLateAnswer) {
    auto* hub = world->createObject("NetworkHub")->addComponent<app::NetworkHub>();
    hub->setHoldsMatch(true);
    // At 60 frames a second the first answer comes near 1.17 s. Focus at 0.5 s starts a second
    // attempt, whose minimum time ends near 1.5 s and whose answer comes near 1.67 s. The checks
    // at 1.3, 1.6 and 1.9 s fall between these events.
    services.gameServer.setLatencyFrames(70);  // about 1.2 s
    open();
    screen->OnPlayButtonClick();
    seconds(0.5);
    screen->onApplicationFocus(true);  // the second attempt's session answers near 1.7 s
    seconds(0.8);
    EXPECT_EQ(state(), State::MinConnectTime);  // the first session's answer was not ours
    seconds(0.3);
    EXPECT_EQ(state(), State::ReadyToConnect);  // the new minimum time is over
    seconds(0.3);
    EXPECT_TRUE(inLoadPhase());
    seconds(1.2);
    EXPECT_NE(state(), State::Error);
    EXPECT_TRUE(raised(FLOW::REJOIN_MATCH_OPEN));
}

TEST_F(ScreenInitEventsTest, FocusInTheLoadPhaseDropsTheEarlierLoadAndItsTimer) {
    auto* hub = world->createObject("NetworkHub")->addComponent<app::NetworkHub>();
    hub->setHoldsMatch(true);
    holdLoads();
    open();
    screen->OnPlayButtonClick();
    seconds(1.05);
    ASSERT_EQ(state(), State::MinLoadTime);
    // The second attempt replaces load, so the first operation is kept here to be completed late.
    const eng::AsyncOp firstLoad = load;
    screen->onApplicationFocus(true);
    EXPECT_EQ(state(), State::MinConnectTime);
    seconds(1.1);  // the first load's minimum time ends here, then the new connect's
    EXPECT_EQ(state(), State::MinLoadTime);  // the second attempt's own load phase
    ASSERT_NE(load, firstLoad);
    // If this late answer counted, the state would become ReadyToLoad, as it does below for the
    // second load.
    firstLoad->complete();
    seconds(0.1);
    EXPECT_EQ(state(), State::MinLoadTime);
    load->complete();
    seconds(0.1);
    EXPECT_EQ(state(), State::ReadyToLoad);
    seconds(1.0);
    EXPECT_TRUE(raised(FLOW::REJOIN_MATCH_OPEN));
    EXPECT_FALSE(shown(screen->errorContainer));
}

TEST_F(ScreenInitEventsTest, RetryStartsAgainUnlessTheScreenIsDone) {
    // The state to open in is static and read on opening, so it is set before open().
    app::ScreenInit::OpenToState = State::Error;  // as after a network error
    open();
    EXPECT_EQ(state(), State::Error);
    EXPECT_TRUE(shown(screen->errorContainer));
    EXPECT_FALSE(shown(screen->PlayButton));

    screen->OnClickRetry();
    EXPECT_EQ(state(), State::MinConnectTime);
    EXPECT_FALSE(shown(screen->errorContainer));

    screen->SetState(State::Error);
    // The screen locks its input once it has moved on, as after opening the hub, and a retry must
    // then change nothing.
    screen->inputLocked = true;
    screen->OnClickRetry();
    EXPECT_EQ(state(), State::Error);
}

}  // namespace
