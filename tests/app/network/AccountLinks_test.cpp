/*
 * Runs the Accounts link and unlink calls against an in-process game server, then reads the
 * returned operation for the result and the server's request record for what was sent. With no
 * world set on the services, answers arrive inside the calls, so an operation is done by the time
 * it is returned. The last test gives the world back to see an answer take frames. Facebook is
 * logged in throughout, so that a session can be had when one is needed.
 */
#include "app/network/AccountLinks.h"

#include <gtest/gtest.h>

#include "app/startup/StartupFixture.h"

namespace {

using app::Accounts;
using app::GameServer;

class AccountLinksTest : public test::StartupFixture {
protected:
    AccountLinksTest() { services.setWorld(nullptr); }
};

TEST_F(AccountLinksTest, ALinkWithoutASessionLogsInFirstAndLinksToThatAccount) {
    services.facebook.setLoggedIn(true);
    // Makes sure no session is held beforehand, so the one authenticate request counted below
    // comes from the link itself.
    ASSERT_FALSE(GameServer::HeldSession());
    eng::AsyncOp op = Accounts::LinkGoogleAsync("google-id-token");
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(services.gameServer.count("authenticate"), 1);
    EXPECT_EQ(services.gameServer.last("link")->param("method"), "google");
    ASSERT_TRUE(GameServer::HeldSession());
    EXPECT_EQ(GameServer::UserId(), GameServer::HeldSession()->userId);
}

// Each operation asks for its own identity kind, the link or the unlink.
TEST_F(AccountLinksTest, EachOperationSendsItsKindOnTheHeldSession) {
    services.facebook.setLoggedIn(true);
    const struct {
        eng::AsyncOp (*call)(const std::string&);
        const char* request;
        const char* method;
    } cases[] = {
        {Accounts::LinkDeviceAsync, "link", "device"},
        {Accounts::LinkFacebookAsync, "link", "facebook"},
        {Accounts::LinkGoogleAsync, "link", "google"},
        {Accounts::UnlinkGoogleAsync, "unlink", "google"},
        {Accounts::UnlinkFacebookAsync, "unlink", "facebook"},
        {Accounts::UnlinkDeviceAsync, "unlink", "device"},
    };
    // The first row finds no session and logs in; the other five use the session it left, so six
    // operations end with one authenticate request.
    for (const auto& c : cases) {
        eng::AsyncOp op = c.call("credential-0001");
        ASSERT_TRUE(op->isDone()) << c.request << " " << c.method;
        EXPECT_FALSE(op->failed()) << c.request << " " << c.method << ": " << op->error();
        EXPECT_EQ(services.gameServer.last(c.request)->param("method"), c.method);
    }
    EXPECT_EQ(services.gameServer.count("authenticate"), 1) << "the session is reused";
}

TEST_F(AccountLinksTest, ARefusedLinkFailsTheOperationAndANullSessionFailsBeforeAsking) {
    services.facebook.setLoggedIn(true);
    services.gameServer.failCalls("link", "Google ID is already in use.");
    eng::AsyncOp refused = Accounts::LinkGoogleAsync("taken");
    // The operation's error is the service and request name followed by the server's own text.
    EXPECT_EQ(refused->error(), "gameServer.link: Google ID is already in use.");

    GameServer::resetForTests();  // no client at all
    eng::AsyncOp none = Accounts::LinkFacebookAsync("token");
    // The text names the session and not gameServer.link, which shows that the operation ended
    // before a link request was made.
    EXPECT_EQ(none->error(), "the game-server session is null");
}

TEST_F(AccountLinksTest, TheAnswerComesInALaterFrameWhenTheServerTakesTime) {
    services.setWorld(world.get());
    services.facebook.setLoggedIn(true);
    eng::AsyncOp op = Accounts::LinkFacebookAsync("fb");
    EXPECT_FALSE(op->isDone());
    // The log-in and the link must both be answered within five frames; the limit turns a lost
    // answer into a failed check below instead of an endless loop.
    for (int i = 0; i < 5 && !op->isDone(); ++i)
        frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
}

}  // namespace
