/*
 * Checks how the socket wrapper makes, shares and drops its one socket. An operation logs in,
 * creates and connects a socket if there is none, and otherwise reuses the current one; failures
 * reach the player through a network error callback. Fakes record the socket calls and hold the
 * posted work until a test drains the queue, which also shows what is posted and what runs at
 * once. Match events are static, so they are cleared around each test.
 */
#include "app/network/SocketWrapper.h"

#include <gtest/gtest.h>

#include "app/network/SocketFakes.h"

namespace {

using app::SocketWrapper;

// The client and the queue are declared before the wrapper, so both are still alive while it is
// being destroyed.
class SocketWrapperTest : public ::testing::Test {
protected:
    SocketWrapperTest() {
        SocketWrapper::resetEventsForTests();
        SocketWrapper::Services s;
        s.client = [this] { return &client; };
        s.authenticate = [this](SocketWrapper::SessionDone done) {
            ++logIns;
            // Stands for a failed log-in: the wrapper gets an answer, but one without a session.
            if (!haveSession) return done(std::nullopt);
            platform::GameSession session;
            session.userId = "u1";
            done(session);
        };
        // Nothing posted runs until a test calls drain(), so a check made before that sees only
        // what happened within the call.
        s.post = queue.poster();
        s.networkError = [this] { ++networkErrors; };
        s.analytics = [this](const std::string& category, const std::string& name,
                             const std::map<std::string, std::string>& params) {
            // Keeps only the value of the first parameter in key order, as in "network/SocketError
            // connection lost".
            analytics.push_back(category + "/" + name +
                                (params.empty() ? "" : " " + params.begin()->second));
        };
        wrapper = std::make_unique<SocketWrapper>(std::move(s));
    }
    ~SocketWrapperTest() override {
        wrapper.reset();
        SocketWrapper::resetEventsForTests();
    }

    // Runs one matchmaker request to its end and returns the ticket. It drains the queue once and
    // never releases held answers, so it needs a client that answers automatically.
    std::optional<std::string> addTicket() {
        std::optional<std::string> got;
        bool done = false;
        wrapper->AddMatchmakerAsync("q", 2, 2, {}, {}, [&](std::optional<std::string> t) {
            got = t;
            done = true;
        });
        queue.drain();
        // Tells an answer without a ticket from no answer at all, as both would return an empty
        // value.
        EXPECT_TRUE(done);
        return got;
    }

    test::FakeClient client;
    test::PostQueue queue;
    std::unique_ptr<SocketWrapper> wrapper;
    bool haveSession = true;
    int logIns = 0;
    int networkErrors = 0;
    std::vector<std::string> analytics;
};

TEST_F(SocketWrapperTest, TheFirstOperationMakesAndConnectsTheSocketLaterOnesReuseIt) {
    EXPECT_EQ(addTicket(), "ticket-1");
    bool sent = false;
    wrapper->SendMatchStateAsync("m", 3000, "{}", [&] { sent = true; });
    queue.drain();
    EXPECT_TRUE(sent);
    // One create and one connect serve both operations; a second pair before "send" would mean
    // that the socket was not reused.
    const std::vector<std::string> expected{"create 3", "connect u1 online=0 timeout=5000",
                                            "addMatchmaker q", "send m 3000 {}"};
    EXPECT_EQ(client.log.calls, expected);
    EXPECT_EQ(networkErrors, 0);
    EXPECT_EQ(analytics, std::vector<std::string>{});
}

TEST_F(SocketWrapperTest, MissingArgumentsEndAtOnceWithoutConnecting) {
    int finished = 0;
    wrapper->SendMatchStateAsync("", 3000, "{}", [&] { ++finished; });
    wrapper->LeaveMatchAsync(std::nullopt, [&] { ++finished; });
    wrapper->RemoveMatchmakerAsync(std::nullopt, [&] { ++finished; });
    // The cast selects the overload that takes a matchmaker result; the next call checks the one
    // that takes a match id.
    wrapper->JoinMatchAsync(static_cast<const platform::MatchmakerMatched*>(nullptr),
                            [&](std::optional<platform::Match> m) { finished += m ? 0 : 1; });
    wrapper->JoinMatchAsync(std::string(),
                            [&](std::optional<platform::Match> m) { finished += m ? 0 : 1; });
    // The queue has not been drained, so all five callbacks must have run inside their calls.
    EXPECT_EQ(finished, 5);
    EXPECT_TRUE(client.log.calls.empty());
    EXPECT_FALSE(wrapper->HasSocket());
}

TEST_F(SocketWrapperTest, AConnectThatTimesOutPostsOneNetworkErrorPerOperationAndNoResult) {
    client.connectFails = true;
    EXPECT_EQ(addTicket(), std::nullopt);
    EXPECT_EQ(networkErrors, 1);
    // The unconnected socket stays current; the next operation fails at it.
    EXPECT_EQ(addTicket(), std::nullopt);
    EXPECT_EQ(networkErrors, 2);
    // Two failed operations, yet a single socket was made.
    EXPECT_EQ(client.log.made, 1);
}

TEST_F(SocketWrapperTest, NoSessionFailsTheConnect) {
    haveSession = false;
    EXPECT_EQ(addTicket(), std::nullopt);
    EXPECT_EQ(networkErrors, 1);
    // Without a session the connect step never reaches the socket.
    EXPECT_EQ(client.log.count("connect"), 0);
}

TEST_F(SocketWrapperTest, OperationsDuringTheConnectWaitForItRatherThanFailing) {
    // Must come before the first operation, because the socket copies the setting when it is made.
    client.autoAnswer = false;
    int sent = 0;
    wrapper->SendMatchStateAsync("m", 1, "a", [&] { ++sent; });
    wrapper->SendMatchStateAsync("m", 2, "b", [&] { ++sent; });
    ASSERT_NE(client.last, nullptr);
    // The sends go out only after the connect is answered, and their own answers can be held or
    // posted in turn; each round releases both kinds, and three rounds leave room for the whole
    // chain.
    for (int i = 0; i < 3; ++i) {
        client.last->answerAll();
        queue.drain();
    }
    EXPECT_EQ(sent, 2);
    // The second send must join the connect already under way instead of starting another.
    EXPECT_EQ(client.log.count("connect"), 1);
    EXPECT_EQ(client.log.count("send"), 2);
    EXPECT_EQ(networkErrors, 0);
}

TEST_F(SocketWrapperTest, AFailedSendPostsTheNetworkError) {
    addTicket();
    // The socket is already connected, so the one network error comes from the send and not from
    // the connect.
    client.last->failOps = true;
    wrapper->SendMatchStateAsync("m", 1, "a");
    queue.drain();
    EXPECT_EQ(networkErrors, 1);
}

TEST_F(SocketWrapperTest, NotificationsAreRaisedAsTheWrappersEvents) {
    addTicket();
    std::vector<std::string> seen;
    SocketWrapper::OnMatchState.add([&](const platform::MatchState& m) {
        seen.push_back("state " + std::to_string(m.opCode));
    });
    SocketWrapper::OnMatchPresence.add(
        [&](const platform::MatchPresenceEvent& p) { seen.push_back("presence " + p.matchId); });
    SocketWrapper::OnMatchmakerMatched.add(
        [&](const platform::MatchmakerMatched& m) { seen.push_back("matched " + m.token); });
    platform::MatchState state;
    state.opCode = 1003;
    // Calls the listener the wrapper installed, just as a real socket would. Nothing is drained
    // before the check below, so the events must be raised within these calls.
    client.last->listener.matchState(state);
    platform::MatchPresenceEvent presence;
    presence.matchId = "m";
    client.last->listener.matchPresence(presence);
    platform::MatchmakerMatched matched;
    matched.token = "t";
    client.last->listener.matchmakerMatched(matched);
    EXPECT_EQ(seen, (std::vector<std::string>{"state 1003", "presence m", "matched t"}));
}

TEST_F(SocketWrapperTest, AnErrorNotificationIsLoggedAndCallsTheNetworkErrorAtOnce) {
    addTicket();
    client.last->listener.error(platform::SocketError{-1, "connection lost"});
    EXPECT_EQ(networkErrors, 1);  // on the notifying thread, not posted
    queue.drain();
    // Checked after the drain, unlike the error count above, so the log entry may be posted.
    EXPECT_EQ(analytics, std::vector<std::string>{"network/SocketError connection lost"});
}

TEST_F(SocketWrapperTest, DisconnectDropsTheSocketOnceAndRaisesOnDisconnect) {
    addTicket();
    int disconnects = 0;
    SocketWrapper::OnDisconnect.add([&] { ++disconnects; });
    int done = 0;
    wrapper->DisconnectAsync([&] { ++done; });
    // There is nothing left to close by now, but the callback must still run: two callbacks, one
    // "close" and one OnDisconnect.
    wrapper->DisconnectAsync([&] { ++done; });
    queue.drain();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(client.log.count("close"), 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(wrapper->HasSocket());
    EXPECT_EQ(analytics, std::vector<std::string>{"network/SocketDIsconnect"});
}

TEST_F(SocketWrapperTest, ADisconnectFromAnOldSocketLeavesTheCurrentOneInPlace) {
    addTicket();
    // Copied because the old socket is dropped below and client.last will then point to its
    // successor.
    auto oldListener = client.last->listener;
    wrapper->DisconnectAsync();
    queue.drain();
    addTicket();
    ASSERT_EQ(client.log.made, 2);
    int disconnects = 0;
    SocketWrapper::OnDisconnect.add([&] { ++disconnects; });
    // The wrapper must tell which socket a notification belongs to; otherwise this late one would
    // throw away the second, working socket.
    oldListener.disconnected();  // a late notification of the old socket
    queue.drain();
    EXPECT_TRUE(wrapper->HasSocket());
    EXPECT_EQ(disconnects, 0);
}

TEST_F(SocketWrapperTest, TheNextOperationAfterADropMakesANewSocket) {
    addTicket();
    // Reports a drop from the server's side, without any DisconnectAsync call.
    client.last->listener.disconnected();  // the server went
    queue.drain();
    EXPECT_FALSE(wrapper->HasSocket());
    EXPECT_EQ(addTicket(), "ticket-1");
    EXPECT_EQ(client.log.made, 2);
    // The session is not carried over: the new socket logs in again.
    EXPECT_EQ(logIns, 2);
}

}  // namespace
