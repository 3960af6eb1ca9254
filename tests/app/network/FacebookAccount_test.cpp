/*
 * Drives the Facebook account with an in-process SDK and game server, and checks the events it
 * raises, the name, picture and token it keeps in static fields, and the requests that reach the
 * server. The fixtures turn events into strings in one list, so a single comparison shows which
 * outcomes came, in what order and how often. Tests start with no world on the services, which
 * makes answers come inside the calls; two log-out tests put the world back and step time to watch
 * the delayed event.
 */
#include "app/network/FacebookAccount.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace {

using app::FacebookAccount;

class FacebookAccountTest : public test::StartupFixture {
protected:
    FacebookAccountTest() {
        services.setWorld(nullptr);
        FacebookAccount::LoggedIn.add([this] { outcomes.push_back("in"); });
        FacebookAccount::Cancelled.add([this] { outcomes.push_back("cancelled"); });
        FacebookAccount::Error.add([this](const std::string& m) { outcomes.push_back(m); });
    }
    std::vector<std::string> outcomes;
};

TEST_F(FacebookAccountTest, LoginRaisesOneOutcome) {
    // The outcome is set before each log-in, and the successful one has to come last: once logged
    // in, Login no longer asks the SDK, so a later Cancelled or Failed would not be seen.
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Cancelled);
    FacebookAccount::Login();
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Failed, "denied");
    FacebookAccount::Login();
    services.facebook.setFirstName("Robin");
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::LoggedIn);
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled", "denied", "in"}));
    EXPECT_TRUE(FacebookAccount::IsLoggedIn());
    EXPECT_EQ(FacebookAccount::PlayerName, "Robin");
}

TEST_F(FacebookAccountTest, AlreadyLoggedInRaisesLoggedInAtOnceWithoutAskingAgain) {
    services.facebook.setLoggedIn(true);
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"in"}));
    // The SDK's log-in is skipped, but the profile is still fetched, so the name is brought up to
    // date on this path too.
    EXPECT_FALSE(services.facebook.called("logIn"));
    EXPECT_TRUE(services.facebook.called("fetchProfile"));
}

TEST_F(FacebookAccountTest, WithoutTheSdkEveryLoginFails) {
    app::FacebookSDK::resetForTests();
    FacebookAccount::Login();
    // Only the number of outcomes is fixed here, not the message.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(FacebookAccount::IsLoggedIn());
    // False stands for a log-in result that is not logged in. It has to work with no SDK set and
    // leave the name empty.
    FacebookAccount::UpdateUserNameAndImage(false);
    EXPECT_EQ(FacebookAccount::PlayerName, "");
}

}  // namespace

namespace {

using app::FacebookAccount;
using app::GameServer;

// Unlike the fixture above, this one also records LoggedOut and puts "error: " before error texts,
// so a message cannot be mistaken for one of the plain outcome words.
class FacebookLinkTest : public test::StartupFixture {
protected:
    FacebookLinkTest() {
        services.setWorld(nullptr);
        FacebookAccount::LoggedIn.add([this] { outcomes.push_back("in"); });
        FacebookAccount::LoggedOut.add([this] { outcomes.push_back("out"); });
        FacebookAccount::Cancelled.add([this] { outcomes.push_back("cancelled"); });
        FacebookAccount::Error.add(
            [this](const std::string& m) { outcomes.push_back("error: " + m); });
    }
    // The keyed timers are static state, so a log-out timer still pending at the end of one test
    // must be dropped before the next.
    ~FacebookLinkTest() override { pw::Timer::resetForTests(); }
    // Frames with the unscaled tick the application root raises (the keyed timers run on it).
    void tick(double s) {
        // Adding 0.5 rounds to the nearest whole frame. The cast alone cuts off the fraction, so a
        // quotient of 5.9999 would give 5 frames instead of 6.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            pw::unscaledUpdateEvent().raise(static_cast<float>(kFrame));
            frame();
        }
    }
    std::vector<std::string> outcomes;
};

TEST_F(FacebookLinkTest, ALogInLinksTheIdentityKeepsTheTokenAndRenamesTheServerAccount) {
    services.facebook.setFirstName("Robin");
    eng::LogCapture log;
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"in"}));
    EXPECT_EQ(services.gameServer.last("link")->param("method"), "facebook");
    EXPECT_EQ(FacebookAccount::AccessToken, services.facebook.accessToken());
    EXPECT_EQ(GameServer::PublicName, "Robin");
    // The name is checked in both places it must reach: the game's own PublicName above and the
    // account stored on the server here.
    EXPECT_EQ(services.gameServer.displayName(GameServer::UserId()), "Robin");
    EXPECT_TRUE(log.contains("Player first name: Robin"));
    ASSERT_TRUE(FacebookAccount::ProfilePicture);
    // The pixels are RGBA with one byte a channel, so the buffer holds width times height times 4
    // bytes.
    EXPECT_EQ(FacebookAccount::ProfilePicture->rgba.size(),
              static_cast<std::size_t>(FacebookAccount::ProfilePicture->width *
                                       FacebookAccount::ProfilePicture->height * 4));
    EXPECT_TRUE(log.contains("Grabbed profile picture"));
    for (const eng::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find(services.facebook.accessToken()), std::string::npos)
            << "the access token reached the log: " << line.text;
}

TEST_F(FacebookLinkTest, AFailedServerLinkRaisesErrorThenLoggedInAndStaysLoggedIn) {
    services.gameServer.failCalls("link", "Facebook ID is already in use.");
    FacebookAccount::Login();
    // A refused link does not undo the Facebook log-in. Listeners get Error first and LoggedIn
    // after it from the same call, so an Error handler must not take the log-in as over.
    EXPECT_EQ(outcomes, (std::vector<std::string>{
                            "error: gameServer.link: Facebook ID is already in use.", "in"}));
    EXPECT_TRUE(FacebookAccount::IsLoggedIn());
}

TEST_F(FacebookLinkTest, ACancelledLogInClearsTheNameAndPicture) {
    // Old values are put in first; with empty fields the checks below would pass even if nothing
    // were cleared.
    FacebookAccount::PlayerName = "Old";
    FacebookAccount::ProfilePicture = app::ProfileSprite{1, 1, {1, 2, 3, 4}, 0, 0};
    services.facebook.setLoginOutcome(platform::FacebookLoginStatus::Cancelled);
    FacebookAccount::Login();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled"}));
    EXPECT_EQ(FacebookAccount::PlayerName, "");
    EXPECT_FALSE(FacebookAccount::ProfilePicture);
    EXPECT_FALSE(services.gameServer.called("link"));
}

TEST_F(FacebookLinkTest, GraphFailuresClearTheirOwnFieldOnly) {
    services.facebook.setLoggedIn(true);
    services.facebook.setPictureFails(true);
    FacebookAccount::UpdateUserNameAndImage(true);
    // The failed picture request leaves the name that arrived with it in place.
    EXPECT_EQ(FacebookAccount::PlayerName, "Sam");
    EXPECT_FALSE(FacebookAccount::ProfilePicture);
    // The picture is still set to fail, so this second call gets neither. The name from the first
    // call must be cleared, not kept as a stale value.
    services.facebook.setProfileFails(true);
    FacebookAccount::UpdateUserNameAndImage(true);
    EXPECT_EQ(FacebookAccount::PlayerName, "");
}

// Views draw the picture by its name; the next picture replaces it, and a
// log-in result that is not logged in lets it go.
TEST_F(FacebookLinkTest, ThePictureIsDrawnByNameAndReplacedByTheNext) {
    services.facebook.setLoggedIn(true);
    const std::string token = services.facebook.accessToken();
    // Two by one pixels at four bytes each make the eight values given here; the three by one
    // picture further down needs twelve.
    services.facebook.setPicture(token, 2, 1, {9, 9, 9, 255, 8, 8, 8, 255});
    FacebookAccount::UpdateUserNameAndImage(true);
    ASSERT_TRUE(FacebookAccount::ProfilePicture);
    const std::string name = FacebookAccount::ProfilePictureSprite();
    EXPECT_EQ(name, "picture:facebook-me");
    ASSERT_NE(world->pictures().pixels(name), nullptr);
    EXPECT_EQ(world->pictures().pixels(name)->width, 2);
    services.facebook.setPicture(token, 3, 1, std::vector<unsigned char>(12, 7));
    FacebookAccount::UpdateUserNameAndImage(true);
    // The name stays the same while the pixels behind it change from width 2 to width 3, so a view
    // that holds the name draws the new picture without being told.
    EXPECT_EQ(FacebookAccount::ProfilePictureSprite(), name);
    EXPECT_EQ(world->pictures().pixels(name)->width, 3);
    FacebookAccount::UpdateUserNameAndImage(false);
    EXPECT_EQ(FacebookAccount::ProfilePictureSprite(), "");
    // Clearing also takes the pixels out of the world's registry, so a view still holding the old
    // name finds nothing to draw.
    EXPECT_EQ(world->pictures().pixels(name), nullptr);
}

TEST_F(FacebookLinkTest, LogOutWhileLoggedOutRaisesLoggedOutAtOnce) {
    eng::LogCapture log;
    FacebookAccount::LogOut();
    // There is nothing to unlink, so the event comes inside the call, without the quarter-second
    // wait of a real log-out.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"out"}));
    EXPECT_TRUE(log.contains("Facebook account is already logged out."));
    EXPECT_FALSE(services.gameServer.called("unlink"));
}

TEST_F(FacebookLinkTest, LogOutUnlinksLogsOutAndRaisesLoggedOutAQuarterSecondLater) {
    // With the world set, the server's answers wait for frames, so the stages of the log-out can
    // be seen one at a time.
    services.setWorld(world.get());
    services.facebook.setLoggedIn(true);
    FacebookAccount::PlayerName = "Robin";
    FacebookAccount::ProfilePicture = app::ProfileSprite{1, 1, {1, 2, 3, 4}, 0, 0};
    FacebookAccount::LogOut();
    // A tenth of a second is enough for the unlink and the SDK log-out but not for the delay that
    // follows, so the state is already cleared and no event has come.
    tick(0.1);
    EXPECT_EQ(services.gameServer.last("unlink")->param("method"), "facebook");
    EXPECT_FALSE(FacebookAccount::IsLoggedIn());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(FacebookAccount::ProfilePicture) << "the photo outlived the log-out";
    EXPECT_EQ(FacebookAccount::PlayerName, "");
    // This makes 0.4 seconds in all. Even if the log-out finished only at the end of the first
    // 0.1, its quarter second is over by 0.35.
    tick(0.3);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"out"}));
}

TEST_F(FacebookLinkTest, AFailedUnlinkIsReportedAndTheLogOutStillHappens) {
    services.setWorld(world.get());
    services.facebook.setLoggedIn(true);
    services.gameServer.failCalls("unlink", "Cannot unlink last account identifier.");
    eng::LogCapture log;
    FacebookAccount::LogOut();
    tick(0.5);
    EXPECT_TRUE(log.contains("FacebookAccount [LogOut] ERROR"));
    // The error is raised before LoggedOut, and the server's refusal does not keep the player
    // logged in on the device.
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{
                  "error: gameServer.unlink: Cannot unlink last account identifier.", "out"}));
    EXPECT_FALSE(FacebookAccount::IsLoggedIn());
}

TEST_F(FacebookLinkTest, TheGameStandsStillWhileTheSdkCoversIt) {
    platform::InProcessFacebook sdk;
    // The world is passed in because covering the game works on that world's time scale: 0 while
    // covered and 1 again afterwards.
    app::FacebookSDK::Initialize(sdk, world.get());
    sdk.cover(true);
    EXPECT_EQ(world->time().timeScale, 0.0f);
    sdk.cover(false);
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

}  // namespace

namespace {

using app::FacebookAccount;
using app::GameServer;

// A plain test without the fixture, so it connects the game server and the SDK by hand and resets
// the static state itself, before and after.
TEST(FacebookServerName, AFailedRenameStaysSilentAndKeepsTheLocalName) {
    test::resetStartupState();
    platform::InProcessServices services;
    services.setWorld(nullptr);
    app::GameServer::setClient(&services.gameServer);
    app::FacebookSDK::setSdk(&services.facebook);
    services.facebook.setLoggedIn(true);
    services.gameServer.failCalls("updateDisplayName", "refused");
    FacebookAccount::PlayerName = "Robin";
    eng::LogCapture log;
    eng::AsyncOp op = FacebookAccount::SetServerUsername();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // The operation tells its caller about the failure, but PublicName takes the player's name all
    // the same; only the server's copy is left without it.
    EXPECT_EQ(GameServer::PublicName, "Robin");
    // A log-in whose rename succeeds writes this line, so its absence shows that the failed rename
    // is not reported as done.
    EXPECT_FALSE(log.contains("Player first name: Robin"));
    // Silent here means nothing above Info level; ordinary progress lines are allowed.
    for (const eng::LogLine& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    test::resetStartupState();
}

}  // namespace
