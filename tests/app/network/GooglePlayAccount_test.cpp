/*
 * Signs in to Play Games through an in-process service and follows the result to the game server:
 * the token raised to listeners, the log-in made with it, and the link, unlink and log-out.
 * LoggedIn is raised before the link is considered, so what its listeners do decides what the link
 * finds. The second fixture begins a session from such a listener; a session held by then leads to
 * a link, while one still in flight, or a Facebook log-in, leads to none.
 */
#include "app/network/GooglePlayAccount.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"

namespace {

using app::GooglePlayAccount;

class GooglePlayAccountTest : public test::StartupFixture {
protected:
    GooglePlayAccountTest() {
        services.setWorld(nullptr);
        GooglePlayAccount::LoggedIn.add([this](const std::string& t) { tokens.push_back(t); });
        GooglePlayAccount::Error.add([this](const std::string& m) { errors.push_back(m); });
    }
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

TEST_F(GooglePlayAccountTest, ASignInRaisesTheIdTokenAndKeepsTheName) {
    services.googlePlayGames.setUserName("Alex");
    GooglePlayAccount::Login();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_FALSE(tokens[0].empty());
    // Listeners and later callers must get the same token, whether from the event or from
    // IdToken().
    EXPECT_EQ(GooglePlayAccount::IdToken(), tokens[0]);
    EXPECT_EQ(GooglePlayAccount::UserName(), "Alex");
}

TEST_F(GooglePlayAccountTest, AFailedSignInRaisesTheMessage) {
    services.googlePlayGames.setSignInError("SIGN_IN_REQUIRED");
    GooglePlayAccount::Login();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(errors, (std::vector<std::string>{"SIGN_IN_REQUIRED"}));

    // The optional tells an answer that never came from one that reports failure. A player who is
    // not signed in still gets an answer, so the caller is not left waiting, and no request goes
    // to the server.
    std::optional<platform::AuthResult> answer;
    GooglePlayAccount::AuthenticateAsync(services.gameServer,
                                         [&](platform::AuthResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_FALSE(services.gameServer.called("authenticate"));
}

TEST_F(GooglePlayAccountTest, InitializeSwitchesTheSignInOnOnlyWithPlayServices) {
    platform::InProcessGooglePlayGames none;
    none.setPlayServicesAvailable(false);
    // Initialize puts this service in place of the fixture's, so the Login below runs without Play
    // services. It raises Error instead of doing nothing, and a waiting screen can react.
    GooglePlayAccount::Initialize(none);
    EXPECT_FALSE(none.called("activate"));
    GooglePlayAccount::Login();
    EXPECT_EQ(errors.size(), 1u);  // sign-in is not activated there
}

}  // namespace

namespace {

using app::GooglePlayAccount;

class GooglePlayLinkTest : public test::StartupFixture {
protected:
    GooglePlayLinkTest() {
        services.setWorld(nullptr);
        // As the start-up screen does: a fresh session on every sign-in.
        GooglePlayAccount::LoggedIn.add(
            [](const std::string&) { app::GameServer::BeginSession(); });
        // The link count is read while the event is being raised. A recorded 0 together with a
        // link request found afterwards proves that the link came after LoggedIn.
        GooglePlayAccount::LoggedIn.add([this](const std::string&) {
            events.push_back("in, links so far: " +
                             std::to_string(services.gameServer.count("link")));
        });
        GooglePlayAccount::Error.add(
            [this](const std::string& m) { events.push_back("error: " + m); });
    }
    std::vector<std::string> events;
};

TEST_F(GooglePlayLinkTest, WithoutFacebookTheSignInRaisesLoggedInBeforeTheLink) {
    GooglePlayAccount::Login();
    EXPECT_EQ(events, (std::vector<std::string>{"in, links so far: 0"}));
    EXPECT_EQ(services.gameServer.last("link")->param("method"), "google");
    EXPECT_EQ(GooglePlayAccount::OauthToken(), services.googlePlayGames.idToken());
}

TEST_F(GooglePlayLinkTest, AFailingLinkRaisesErrorAfterLoggedIn) {
    services.gameServer.failCalls("link", "Google ID is already in use.");
    GooglePlayAccount::Login();
    // One sign-in gives two events here. The failed link does not take the sign-in back, so a
    // listener must accept an Error after LoggedIn.
    EXPECT_EQ(events,
              (std::vector<std::string>{"in, links so far: 0",
                                        "error: gameServer.link: Google ID is already in use."}));
}

TEST_F(GooglePlayLinkTest, WithoutAHeldSessionTheGoogleLogInItselfBindsTheIdentity) {
    services.setWorld(world.get());  // the start-up's log-in is still in flight
    // The listener's BeginSession now needs frames to finish, so no session is held when the link
    // is considered. Asking for one at that point would start a second log-in.
    GooglePlayAccount::Login();
    seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"in, links so far: 0"}));
    EXPECT_FALSE(services.gameServer.called("link"));
    EXPECT_EQ(services.gameServer.count("authenticate"), 1) << "one log-in, not two";
    EXPECT_EQ(services.gameServer.last("authenticate")->param("method"), "google");
}

TEST_F(GooglePlayLinkTest, WithFacebookLoggedInNoLinkIsSent) {
    // Answers come inside the calls here, so the listener's session is already held. It is the
    // Facebook log-in that keeps the link back, not a missing session.
    services.facebook.setLoggedIn(true);
    GooglePlayAccount::Login();
    EXPECT_EQ(events, (std::vector<std::string>{"in, links so far: 0"}));
    EXPECT_FALSE(services.gameServer.called("link"));
}

TEST_F(GooglePlayLinkTest, LogoutSignsOutOnlyWhenSignedIn) {
    eng::LogCapture log;
    // With nobody signed in, Logout does not call the service and writes nothing to the log.
    GooglePlayAccount::Logout();
    EXPECT_FALSE(services.googlePlayGames.called("signOut"));
    EXPECT_TRUE(log.lines().empty());
    GooglePlayAccount::Login();
    GooglePlayAccount::Logout();
    EXPECT_TRUE(services.googlePlayGames.called("signOut"));
    EXPECT_TRUE(log.contains("GooglePlay logout."));
    EXPECT_FALSE(services.googlePlayGames.isSignedIn());
}

TEST_F(GooglePlayLinkTest, UnlinkBeforeAnySignInSendsTheEmptyTokenAndIsRefused) {
    services.facebook.setLoggedIn(true);  // a session to unlink on
    eng::AsyncOp op = GooglePlayAccount::UnlinkAsync();
    ASSERT_TRUE(op->isDone());
    // The request is sent even with no token to give; it is not stopped on the game's side, and
    // the operation then fails with the refusal.
    EXPECT_EQ(services.gameServer.last("unlink")->param("method"), "google");
    EXPECT_EQ(op->error(), "invalid credential");
}

// Play Games names are not unique: a second player called the same once
// could not sign in at all (the server refuses a taken user name).
TEST_F(GooglePlayLinkTest, TwoPlayersWithOnePlayGamesNameBothSignIn) {
    services.googlePlayGames.setUserName("Player");
    // The account follows the token and not the name. Each pass logs in twice with one token, once
    // from the LoggedIn listener and once directly, and both reach the same account, so two tokens
    // end as two accounts and not four.
    for (const char* token : {"gpgs-token-1", "gpgs-token-2"}) {
        services.googlePlayGames.setIdToken(token);
        GooglePlayAccount::Login();
        std::optional<platform::AuthResult> answer;
        GooglePlayAccount::AuthenticateAsync(services.gameServer,
                                             [&](platform::AuthResult r) { answer = r; });
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->ok) << token << ": " << answer->error;
    }
    EXPECT_EQ(services.gameServer.accountCount(), 2u);
}

TEST_F(GooglePlayLinkTest, TheServerLogInTakesTheSignedInUsersToken) {
    GooglePlayAccount::Login();
    std::optional<platform::AuthResult> answer;
    GooglePlayAccount::AuthenticateAsync(services.gameServer,
                                         [&](platform::AuthResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok) << answer->error;
    // The service is signed out directly, not through Logout, so the account code has to notice
    // the service's state by itself and not use the token from the earlier sign-in.
    services.googlePlayGames.signOut();
    // Clears the first answer; otherwise the check below would pass even if the second call never
    // answered.
    answer.reset();
    GooglePlayAccount::AuthenticateAsync(services.gameServer,
                                         [&](platform::AuthResult r) { answer = r; });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok) << "signed out: no token, no log-in";
}

}  // namespace
