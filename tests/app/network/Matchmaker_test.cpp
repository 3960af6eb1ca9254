/*
 * Runs a Matchmaker and a SocketWrapper against a fake client, from the ticket request to the
 * joined match, with stops, late matches, disconnects and rejoins in between. Both objects post to
 * one queue, so their deferred work runs only when a test drains it. A test starts a search, lets
 * settle() alternate between answers and queued work, then reads the client's log for what was
 * sent and the recorded events for what was handed on. Turning autoAnswer off holds the answers
 * back, which opens the gaps where a stop or a match can overtake a reply.
 */
#include "app/network/Matchmaker.h"

#include <gtest/gtest.h>

#include "app/network/SocketFakes.h"
#include "app/network/SocketWrapper.h"

namespace {

using app::Matchmaker;
using MatchmakingState = app::Matchmaker::MatchMakerState;

class MatchmakerTest : public ::testing::Test {
protected:
    MatchmakerTest() {
        // The events are static and outlive each fixture. A handler left from an earlier test
        // would capture a destroyed one, so they are cleared both here and in the destructor.
        app::SocketWrapper::resetEventsForTests();
        Matchmaker::resetEventsForTests();
        app::SocketWrapper::Services s;
        s.client = [this] { return &client; };
        // Signing in completes inside the call, so the session itself never adds a wait to a test.
        s.authenticate = [](app::SocketWrapper::SessionDone done) {
            platform::GameSession session;
            session.userId = "u1";
            done(session);
        };
        s.post = queue.poster();
        s.networkError = [this] { ++networkErrors; };
        socket = std::make_unique<app::SocketWrapper>(std::move(s));
        Matchmaker::Services m;
        // A plain pointer: the socket has to outlive the matchmaker, which is why the destructor
        // resets the matchmaker first.
        m.socket = socket.get();
        m.kingdom = [this] { return kingdom; };
        m.post = queue.poster();
        matchmaker = std::make_unique<Matchmaker>(std::move(m));
        Matchmaker::OnMatchJoined.add([this](const std::optional<platform::Match>& match) {
            // A join event without a match is recorded as "none", so a failed rejoin can be told
            // from no event at all.
            joined.push_back(match ? match->matchId : "none");
        });
        Matchmaker::OnMatchmakerMatched.add(
            [this](const platform::MatchmakerMatched&) { ++matchedRaised; });
    }
    ~MatchmakerTest() override {
        matchmaker.reset();
        socket.reset();
        app::SocketWrapper::resetEventsForTests();
        Matchmaker::resetEventsForTests();
    }
    // Gives every held answer and runs the main thread until both are quiet.
    void settle() {
        // An answer may post work, and that work may send the next request, so one pass is not
        // enough. Ten rounds is a fixed bound, not a check that everything has gone quiet. The
        // client has no socket before the first connection, hence the null test.
        for (int i = 0; i < 10; ++i) {
            if (client.last) client.last->answerAll();
            queue.drain();
        }
    }
    // The server's matched notification, on the socket's thread.
    void serverMatches(const std::string& ticket = "ticket-1") {
        // The default ticket is the one the fake client hands out first, so a plain call matches
        // the running search.
        platform::MatchmakerMatched matched;
        matched.ticket = ticket;
        matched.token = "tok";
        client.last->listener.matchmakerMatched(matched);
    }

    test::FakeClient client;
    test::PostQueue queue;
    std::unique_ptr<app::SocketWrapper> socket;
    std::unique_ptr<Matchmaker> matchmaker;
    int kingdom = 3;
    int networkErrors = 0;
    int matchedRaised = 0;
    std::vector<std::string> joined;
};

TEST_F(MatchmakerTest, TheQueryAsksForTheSameKingdomAndBuildAndTwoPlayers) {
    EXPECT_EQ(Matchmaker::Query(3), "+properties.kingdom:3 +properties.version-long:1.0.17-135");
    matchmaker->Start();
    settle();
    const platform::MatchmakerRequest& r = client.last->lastRequest;
    EXPECT_EQ(r.query, Matchmaker::Query(3));
    EXPECT_EQ(r.minCount, 2);
    EXPECT_EQ(r.maxCount, 2);
    EXPECT_EQ(r.stringProperties.at("version-long"), "1.0.17-135");
    EXPECT_EQ(r.numericProperties.at("kingdom"), 3.0);
    EXPECT_EQ(matchmaker->State(), MatchmakingState::Matching);
    EXPECT_EQ(matchmaker->MatchmakerTicket(), "ticket-1");
}

TEST_F(MatchmakerTest, ASecondStartWhileTheTicketIsOnItsWaySendsNoSecondRequest) {
    client.autoAnswer = false;
    matchmaker->Start();
    matchmaker->Start();
    EXPECT_TRUE(matchmaker->IsRequestingTicket());
    settle();
    EXPECT_EQ(client.log.count("addMatchmaker"), 1);
}

TEST_F(MatchmakerTest, AStopWhileTheTicketIsRequestedRemovesExactlyThatTicketWhenItArrives) {
    client.autoAnswer = false;
    matchmaker->Start();
    bool stopped = false;
    matchmaker->Stop([&] { stopped = true; });
    // The callback does not wait for the ticket: the caller is released at once, while the
    // cancellation stays pending until the reply brings a ticket that can be removed.
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(matchmaker->IsCancellingTicket());
    EXPECT_EQ(client.log.count("removeMatchmaker"), 0);
    settle();
    EXPECT_EQ(client.log.count("removeMatchmaker ticket-1"), 1);
    EXPECT_TRUE(matchmaker->IsNotMatching());
    EXPECT_EQ(matchmaker->MatchmakerTicket(), std::nullopt);
}

TEST_F(MatchmakerTest, AStopWhenNotMatchingSendsNothing) {
    bool stopped = false;
    matchmaker->Stop([&] { stopped = true; });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(client.log.calls.empty());
}

TEST_F(MatchmakerTest, AMatchJoinsAndIsHandedOnOnTheMainThread) {
    matchmaker->Start();
    settle();
    serverMatches();
    EXPECT_EQ(matchedRaised, 0);  // posted, not on the socket's thread
    settle();
    EXPECT_EQ(matchedRaised, 1);
    EXPECT_EQ(client.log.count("joinMatchByToken tok"), 1);
    EXPECT_EQ(joined, std::vector<std::string>{"match-1"});
    EXPECT_TRUE(matchmaker->IsNotMatching());
}

TEST_F(MatchmakerTest, AMatchBeforeTheTicketReplyLeavesNoSearchRunning) {
    client.autoAnswer = false;
    matchmaker->Start();
    // Connecting takes some rounds of answers and posted work. The loop stops as soon as the
    // request is logged, before the next answerAll() could reply to it.
    for (int i = 0; i < 3; ++i) {  // connected, the ticket request held
        client.last->answerAll();
        queue.drain();
        if (client.log.count("addMatchmaker")) break;
    }
    ASSERT_EQ(client.log.count("addMatchmaker"), 1);
    // The search knows no ticket yet, and a match that names none is still accepted as its own.
    serverMatches("");
    queue.drain();
    EXPECT_TRUE(matchmaker->IsNotMatching());
    // This delivers the overtaken ticket reply. It must not put the state back to matching,
    // although the ticket itself is still stored.
    settle();
    EXPECT_TRUE(matchmaker->IsNotMatching());
    EXPECT_EQ(matchmaker->MatchmakerTicket(), "ticket-1");
    EXPECT_EQ(joined, std::vector<std::string>{"match-1"});
}

// The player chose the computer while the server was making the match: the
// late match is left, never half-joined, and the hub is not told of it.
TEST_F(MatchmakerTest, AMatchFoundAfterTheComputerWasChosenIsLeft) {
    matchmaker->Start();
    settle();
    client.autoAnswer = false;
    client.last = client.last;  // same socket, answers now held
    test::FakeSocket* s = client.last;
    matchmaker->Stop();  // the removal is on its way ...
    serverMatches();     // ... when the server's match arrives
    for (int i = 0; i < 10; ++i) {
        s->answerAll();
        queue.drain();
    }
    // The match is joined once with its token and then left by its id; neither event is raised on
    // the way.
    EXPECT_EQ(client.log.count("joinMatchByToken tok"), 1);
    EXPECT_EQ(client.log.count("leaveMatch match-1"), 1);
    EXPECT_EQ(matchedRaised, 0);
    EXPECT_TRUE(joined.empty());
    EXPECT_TRUE(matchmaker->IsNotMatching());
}

TEST_F(MatchmakerTest, AMatchForAnEarlierTicketIsLeft) {
    matchmaker->Start();
    settle();
    // The running search holds ticket-1, so this match belongs to another search and must not be
    // handed on.
    serverMatches("ticket-old");
    settle();
    EXPECT_EQ(client.log.count("leaveMatch match-1"), 1);
    EXPECT_TRUE(joined.empty());
}

// The socket going resets the search, so a new one can begin.
TEST_F(MatchmakerTest, TheDisconnectHandlerRunsWhenTheSocketGoes) {
    matchmaker->Start();
    settle();
    ASSERT_TRUE(matchmaker->IsMatching());
    socket->DisconnectAsync();
    settle();
    EXPECT_TRUE(matchmaker->IsNotMatching());
    EXPECT_EQ(matchmaker->MatchmakerTicket(), std::nullopt);
    matchmaker->Start();
    settle();
    // The log covers the whole test: one request from before the disconnect and one from after it.
    EXPECT_EQ(client.log.count("addMatchmaker"), 2);
}

TEST_F(MatchmakerTest, ARejoinOfAnUnknownMatchRaisesNone) {
    bool done = false;
    // The callback runs even though the match does not exist, so a caller waiting on it is not
    // left hanging.
    matchmaker->RejoinMatch("gone", [&] { done = true; });
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(joined, std::vector<std::string>{"none"});
    matchmaker->RejoinMatch("match-1");
    settle();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(joined, (std::vector<std::string>{"none", "match-1"}));
}

}  // namespace
