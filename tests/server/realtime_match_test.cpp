/*
 * Drives a live server over loopback WebSockets through matchmaking, joining, data relay, leaving
 * and the server's limits. The usual path is a ticket from each client, a matched notification
 * carrying one shared token, a join by that token or by match id, and then data or presence
 * envelopes. Replies are picked out by cid, while notifications are read by key with bounded
 * waits, so the order in which a test consumes them matters. The fixture tests share a server with
 * a short peer time-out and three connected clients. The limit tests build their own server, since
 * each needs different settings.
 */
#include "realtime_harness.h"

#include "server/realtime/Wire.h"

#include <gtest/gtest.h>

namespace qgs::test {
namespace {

using nlohmann::json;

// The envelope must hold an "error" key, because indexing a const json by a missing key is
// undefined. An error without a code gives 0, which is what the stand-alone "no reply" object made
// by Join yields.
int ErrorCode(const json& envelope) {
    return envelope["error"].value("code", 0);
}

class RealtimeMatchTest : public ::testing::Test {
protected:
    // The peer time-out is cut to 300ms so that the lone-member case ends quickly. The sleeps and
    // silent waits further down are sized against this number, so change them together.
    static RealtimeSettings Quick() {
        RealtimeSettings s;
        s.peerJoinTimeout = 300ms;
        return s;
    }

    // Both clients matchmade with the game's query; returns the token.
    std::string Matchmake(WsClient& a, WsClient& b, int kingdom = 3) {
        // Both tickets carry the same kingdom and build, so the second one completes the pair. The
        // notifications have no cid and are therefore fetched separately from the replies.
        auto ta = a.Request(GameTicket(kingdom));
        auto tb = b.Request(GameTicket(kingdom));
        EXPECT_TRUE(ta && ta->contains("matchmaker_ticket"));
        EXPECT_TRUE(tb && tb->contains("matchmaker_ticket"));
        auto ma = a.Next("matchmaker_matched");
        auto mb = b.Next("matchmaker_matched");
        // ASSERT macros need a function returning void, so the failure is recorded by hand.
        // Returning here also keeps the empty optionals from being dereferenced below.
        if (!ma || !mb) {
            ADD_FAILURE() << "no matched notification";
            return {};
        }
        EXPECT_EQ((*ma)["matchmaker_matched"]["token"], (*mb)["matchmaker_matched"]["token"]);
        return (*ma)["matchmaker_matched"]["token"];
    }

    // The key is "token" or "match_id". A missing reply becomes an error envelope, so callers can
    // test for "match" or read the code without checking an optional first.
    json Join(WsClient& c, const std::string& key, const std::string& value) {
        auto reply = c.Request({{"match_join", {{key, value}}}});
        return reply ? *reply : json{{"error", {{"message", "no reply"}}}};
    }

    // A and B matched and both joined; returns the match id.
    std::string Running(WsClient& a, WsClient& b) {
        std::string token = Matchmake(a, b);
        // A joins before B, so it is A that gets the presence event for the other's arrival.
        // Swapping the two joins would leave the wait on A below with nothing to find.
        json ja = Join(a, "token", token);
        json jb = Join(b, "token", token);
        EXPECT_TRUE(ja.contains("match")) << ja;
        EXPECT_TRUE(jb.contains("match")) << jb;
        // Takes B's join out of A's inbox. Left there, it would be mistaken for a later leave
        // event by the tests that ask A for its next presence event.
        EXPECT_TRUE(a.Next("match_presence_event"));
        return ja["match"].value("match_id", "");
    }

    // Members are destroyed in reverse order, so the clients go away before the server they are
    // connected to.
    RealtimeHarness harness_{Quick()};
    WsClient a_, b_, c_;

    // Each test gets a new server and new sockets. The tokens given here are the user ids that the
    // tests expect back in presences.
    void SetUp() override {
        ASSERT_TRUE(a_.Connect(harness_.port(), "alice"));
        ASSERT_TRUE(b_.Connect(harness_.port(), "bob"));
        ASSERT_TRUE(c_.Connect(harness_.port(), "carol"));
    }
};

TEST_F(RealtimeMatchTest, TheGamesQueryMatchesTwoSocketsWithOneToken) {
    auto ta = a_.Request(GameTicket(3));
    ASSERT_TRUE(ta);
    std::string ticketA = (*ta)["matchmaker_ticket"]["ticket"];
    auto tb = b_.Request(GameTicket(3));
    ASSERT_TRUE(tb);
    auto ma = a_.Next("matchmaker_matched");
    auto mb = b_.Next("matchmaker_matched");
    ASSERT_TRUE(ma && mb);
    const json& matched = (*ma)["matchmaker_matched"];
    // The notification names the receiver's own ticket, while the token is common to both sides.
    EXPECT_EQ(matched["ticket"], ticketA);
    EXPECT_FALSE(matched["token"].get<std::string>().empty());
    EXPECT_EQ(matched["token"], (*mb)["matchmaker_matched"]["token"]);
    ASSERT_EQ(matched["users"].size(), 2u);
    EXPECT_EQ(matched["self"]["presence"]["user_id"], "alice");
    EXPECT_EQ(matched["self"]["numeric_properties"]["kingdom"], 3);
    EXPECT_EQ((*mb)["matchmaker_matched"]["self"]["presence"]["user_id"], "bob");
}

TEST_F(RealtimeMatchTest, OtherKingdomOrBuildIsNotMatched) {
    json otherBuild = GameTicket(3);
    // The query and the property are changed together, so this ticket is consistent with itself
    // and differs from A's only in the build. B's ticket differs in the kingdom, so no two of the
    // three fit each other.
    otherBuild["matchmaker_add"]["query"] =
        "+properties.kingdom:3 +properties.version-long:1.0.18-140";
    otherBuild["matchmaker_add"]["string_properties"]["version-long"] = "1.0.18-140";
    ASSERT_TRUE(a_.Request(GameTicket(3)));
    ASSERT_TRUE(b_.Request(GameTicket(4)));
    ASSERT_TRUE(c_.Request(otherBuild));
    // The first wait gives the server 300ms to produce a wrong match. The two that follow only
    // have to pick up something already sent, so they can be short.
    EXPECT_FALSE(a_.Next("matchmaker_matched", 300ms));
    EXPECT_FALSE(b_.Next("matchmaker_matched", 50ms));
    EXPECT_FALSE(c_.Next("matchmaker_matched", 50ms));
}

TEST_F(RealtimeMatchTest, RemovedTicketIsNotMatched) {
    auto ta = a_.Request(GameTicket(3));
    ASSERT_TRUE(ta);
    auto removed =
        a_.Request({{"matchmaker_remove", {{"ticket", (*ta)["matchmaker_ticket"]["ticket"]}}}});
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->contains("error")) << *removed;
    // B's ticket is the same as the one A withdrew and would pair with it at once if the removal
    // had not taken effect.
    ASSERT_TRUE(b_.Request(GameTicket(3)));
    EXPECT_FALSE(b_.Next("matchmaker_matched", 300ms));
}

TEST_F(RealtimeMatchTest, RemovingATicketThatWasJustMatchedIsNoError) {
    // The removal crossed the matched notification on the wire: a refusal
    // here would turn into a network error on a client that did nothing wrong.
    auto ta = a_.Request(GameTicket(3));
    ASSERT_TRUE(ta);
    // The removal goes out only after B's ticket has been answered, which sets up the order this
    // test is about.
    ASSERT_TRUE(b_.Request(GameTicket(3)));
    auto removed =
        a_.Request({{"matchmaker_remove", {{"ticket", (*ta)["matchmaker_ticket"]["ticket"]}}}});
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->contains("error")) << *removed;
    // The match it made still stands.
    auto matched = a_.Next("matchmaker_matched");
    ASSERT_TRUE(matched);
    // Joining with the token shows that the late removal did not undo the pairing.
    json ja = Join(a_, "token", (*matched)["matchmaker_matched"]["token"]);
    EXPECT_TRUE(ja.contains("match")) << ja;
}

TEST_F(RealtimeMatchTest, FirstJoinByTokenOpensTheMatchAndSizeCountsTheOthers) {
    std::string token = Matchmake(a_, b_);
    json ja = Join(a_, "token", token);
    ASSERT_TRUE(ja.contains("match")) << ja;
    // The default of 0 means a reply that leaves out "size" passes as well as one that says 0. The
    // count excludes the joiner, so the first member sees 0 and the second sees 1.
    EXPECT_EQ(ja["match"].value("size", 0), 0);  // host
    EXPECT_FALSE(ja["match"].contains("presences"));
    EXPECT_EQ(ja["match"]["self"]["user_id"], "alice");
    std::string id = ja["match"]["match_id"];
    // The reply can reach the client before the counter is observed to change, so the count is
    // polled rather than read once.
    EXPECT_TRUE(harness_.WaitFor([](const RealtimeServer& s) { return s.OpenMatches() == 1; }));

    json jb = Join(b_, "match_id", id);  // by id while it exists
    ASSERT_TRUE(jb.contains("match")) << jb;
    EXPECT_EQ(jb["match"]["size"], 1);  // client
    EXPECT_EQ(jb["match"]["presences"][0]["user_id"], "alice");
    // The first member learns of the second through this event, since its own join reply was sent
    // when it was alone.
    auto joined = a_.Next("match_presence_event");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["match_presence_event"]["joins"][0]["user_id"], "bob");
    EXPECT_EQ((*joined)["match_presence_event"]["match_id"], id);
}

TEST_F(RealtimeMatchTest, JoinByIdNeedsAnOpenMatchAndAnInvitedUser) {
    std::string token = Matchmake(a_, b_);
    // Known to the matchmaker, but no one has opened it yet.
    json early = Join(c_, "token", token);
    // Holding the right token is not enough: carol was not in the matched pair, so she is rejected
    // even before the match is opened.
    EXPECT_EQ(ErrorCode(early), static_cast<int>(WireError::MatchJoinRejected)) << early;
    // From this join on, A is alone and the 300ms peer time-out is running. Slow steps added
    // before the leave would let the server end the match first and change the codes expected
    // below.
    json ja = Join(a_, "token", token);
    std::string id = ja["match"]["match_id"];
    json stranger = Join(c_, "match_id", id);
    EXPECT_EQ(ErrorCode(stranger), static_cast<int>(WireError::MatchJoinRejected)) << stranger;
    // An id that names no match gives a different code from a match the user may not enter, so a
    // client can tell the two apart.
    json unknown = Join(c_, "match_id", "00000000-0000-4000-8000-000000000000.");
    EXPECT_EQ(ErrorCode(unknown), static_cast<int>(WireError::MatchNotFound)) << unknown;
    // The last member out ends the match; its id is gone with it.
    ASSERT_TRUE(a_.Request({{"match_leave", {{"match_id", id}}}}));
    EXPECT_TRUE(harness_.WaitFor([](const RealtimeServer& s) { return s.OpenMatches() == 0; }));
    json late = Join(b_, "match_id", id);
    EXPECT_EQ(ErrorCode(late), static_cast<int>(WireError::MatchNotFound)) << late;
}

TEST_F(RealtimeMatchTest, DataGoesBothWaysToTheOtherMemberWithTheSendersPresence) {
    std::string id = Running(a_, b_);
    ASSERT_TRUE(a_.Send(DataSend(id, 1000, R"({"name":"alice"})")));
    auto atB = b_.Next("match_data");
    ASSERT_TRUE(atB);
    const json& data = (*atB)["match_data"];
    EXPECT_EQ(data["match_id"], id);
    // Op codes arrive as JSON strings, although DataSend takes an integer.
    EXPECT_EQ(data["op_code"], "1000");
    EXPECT_EQ(data["presence"]["user_id"], "alice");
    EXPECT_EQ(data["presence"]["username"], "name-alice");
    EXPECT_EQ(DataOf(data), R"({"name":"alice"})");
    EXPECT_TRUE(a_.Silent());  // not echoed to the sender

    // An empty payload must still be relayed. DataOf has to come out as an empty string, and the
    // op code alone carries the meaning.
    ASSERT_TRUE(b_.Send(DataSend(id, 1002, "")));
    auto atA = a_.Next("match_data");
    ASSERT_TRUE(atA);
    EXPECT_EQ((*atA)["match_data"]["op_code"], "1002");
    EXPECT_EQ((*atA)["match_data"]["presence"]["user_id"], "bob");
    EXPECT_EQ(DataOf((*atA)["match_data"]), "");
}

TEST_F(RealtimeMatchTest, SendsFromNonMembersAreRefused) {
    std::string id = Running(a_, b_);
    ASSERT_TRUE(c_.Send(DataSend(id, 3000, "{}")));
    // Send adds no cid, so the refusal comes as an ordinary envelope and is read with Next instead
    // of Request.
    auto refused = c_.Next("error");
    ASSERT_TRUE(refused);
    EXPECT_EQ(ErrorCode(*refused), static_cast<int>(WireError::BadInput));
    EXPECT_TRUE(a_.Silent(200ms));
    EXPECT_TRUE(b_.Silent(50ms));
}

TEST_F(RealtimeMatchTest, ClientSentServerOpCodeIsRefused) {
    std::string id = Running(a_, b_);
    // 9000 is the op code the server itself uses to end a match whose peer did not come. Relaying
    // it from a client would let one member imitate that message.
    ASSERT_TRUE(a_.Send(DataSend(id, 9000, "")));
    auto refused = a_.Next("error");
    ASSERT_TRUE(refused);
    EXPECT_EQ(ErrorCode(*refused), static_cast<int>(WireError::BadInput));
    EXPECT_TRUE(b_.Silent());
    // With a cid the refusal answers that request.
    auto withCid = a_.Request({{"match_data_send", {{"match_id", id}, {"op_code", 9000}}}});
    ASSERT_TRUE(withCid);
    EXPECT_TRUE(withCid->contains("error"));
    EXPECT_TRUE(b_.Silent(100ms));
}

TEST_F(RealtimeMatchTest, ServerTellsALoneMemberWhosePeerNeverCame) {
    std::string token = Matchmake(a_, b_);
    json ja = Join(a_, "token", token);
    std::string id = ja["match"]["match_id"];
    // The 2s limit leaves ample room over the 300ms peer time-out. B has been matched but does not
    // join within it.
    auto ended = a_.Next("match_data", 2s);
    ASSERT_TRUE(ended);
    EXPECT_EQ((*ended)["match_data"]["op_code"], "9000");
    EXPECT_EQ((*ended)["match_data"]["match_id"], id);
    // Relayed data names its sender, so the missing presence is what marks this message as coming
    // from the server.
    EXPECT_FALSE((*ended)["match_data"].contains("presence"));
    EXPECT_TRUE(harness_.WaitFor([](const RealtimeServer& s) { return s.OpenMatches() == 0; }));
    // The peer that comes late finds no match.
    json late = Join(b_, "token", token);
    EXPECT_EQ(ErrorCode(late), static_cast<int>(WireError::MatchNotFound)) << late;
}

TEST_F(RealtimeMatchTest, ServerNeverEndsARunningMatch) {
    std::string id = Running(a_, b_);
    std::this_thread::sleep_for(500ms);  // past the peer time-out
    // Waiting for the reply confirms that the server has handled the leave before A looks for the
    // event.
    ASSERT_TRUE(b_.Request({{"match_leave", {{"match_id", id}}}}));
    auto left = a_.Next("match_presence_event");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["match_presence_event"]["leaves"][0]["user_id"], "bob");
    // Alone now, but the match ran: no 9000.
    EXPECT_TRUE(a_.Silent(600ms));
    EXPECT_EQ(harness_.server().OpenMatches(), 1u);
}

TEST_F(RealtimeMatchTest, ClosedSocketIsALeave) {
    // The first round sends a close frame and the second cuts the TCP connection; both must look
    // the same to the member who stays. Each round uses its own user ids, so leftovers of the
    // first cannot be confused with the second.
    for (bool polite : {true, false}) {
        WsClient x, y;
        ASSERT_TRUE(x.Connect(harness_.port(), polite ? "x1" : "x2"));
        ASSERT_TRUE(y.Connect(harness_.port(), polite ? "y1" : "y2"));
        std::string id = Running(x, y);
        if (polite)
            y.Close();
        else
            y.Drop();
        auto left = x.Next("match_presence_event");
        ASSERT_TRUE(left) << polite;
        EXPECT_EQ((*left)["match_presence_event"]["match_id"], id);
        EXPECT_EQ((*left)["match_presence_event"]["leaves"][0]["user_id"], polite ? "y1" : "y2");
    }
    // The sockets of both rounds must be gone, leaving the fixture's three. Polling is needed
    // because the server notices the last disconnects some time after the clients are destroyed.
    EXPECT_TRUE(harness_.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 3; }));
}

TEST_F(RealtimeMatchTest, AUserBackOnANewSocketRejoinsById) {
    std::string id = Running(a_, b_);
    b_.Drop();
    // The leave has to be seen before the new socket joins. Otherwise the next presence event read
    // from A would be this one and not the rejoin.
    ASSERT_TRUE(a_.Next("match_presence_event"));  // the leave
    WsClient again;
    ASSERT_TRUE(again.Connect(harness_.port(), "bob"));
    // The invitation follows the user id and not the socket, so "bob" may enter again on a new
    // connection. A is still inside, which keeps the match and its id alive.
    json back = Join(again, "match_id", id);
    ASSERT_TRUE(back.contains("match")) << back;
    EXPECT_EQ(back["match"]["size"], 1);
    auto joined = a_.Next("match_presence_event");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["match_presence_event"]["joins"][0]["user_id"], "bob");
    // Delivery to the new socket shows that the rejoin restored relaying and not just membership.
    ASSERT_TRUE(a_.Send(DataSend(id, 5002, "")));
    auto data = again.Next("match_data");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["match_data"]["op_code"], "5002");
}

TEST_F(RealtimeMatchTest, OversizedMatchDataIsRefusedAndTheSocketKept) {
    std::string id = Running(a_, b_);
    // One byte over the default payload limit, which Quick leaves unchanged, so the number matches
    // the server under test.
    ASSERT_TRUE(
        a_.Send(DataSend(id, 3000, std::string(RealtimeSettings{}.maxPayloadBytes + 1, 'x'))));
    auto refused = a_.Next("error");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(b_.Silent(200ms));
    // A normal message on the same socket proves that the connection and the membership both
    // survived. It must also be the first data B sees.
    ASSERT_TRUE(a_.Send(DataSend(id, 3000, "ok")));
    auto data = b_.Next("match_data");
    ASSERT_TRUE(data);
    EXPECT_EQ(DataOf((*data)["match_data"]), "ok");
}

TEST_F(RealtimeMatchTest, TicketsPerUserAreBounded) {
    for (int i = 0; i < 3; ++i) {
        // Kingdoms 10, 11 and 12 keep the tickets apart, so all three stay waiting and count
        // against the user. The fourth, for kingdom 20, is then over the limit.
        auto t = a_.Request(GameTicket(10 + i));
        ASSERT_TRUE(t && t->contains("matchmaker_ticket")) << i;
    }
    auto fourth = a_.Request(GameTicket(20));
    ASSERT_TRUE(fourth);
    EXPECT_EQ(ErrorCode(*fourth), static_cast<int>(WireError::BadInput));
}

TEST(RealtimeLimits, MatchesAreBounded) {
    RealtimeSettings settings;
    settings.maxMatches = 1;
    RealtimeHarness harness(settings);
    WsClient a, b, c;
    ASSERT_TRUE(a.Connect(harness.port(), "a"));
    ASSERT_TRUE(b.Connect(harness.port(), "b"));
    ASSERT_TRUE(c.Connect(harness.port(), "c"));
    ASSERT_TRUE(a.Request(GameTicket(1)));
    ASSERT_TRUE(b.Request(GameTicket(1)));
    // Seeing the notification ensures the pair exists before the third client asks. Neither side
    // has joined, so a matched pair already takes the single place allowed.
    ASSERT_TRUE(a.Next("matchmaker_matched"));
    auto refused = c.Request(GameTicket(1));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains("error")) << *refused;
}

}  // namespace
}  // namespace qgs::test

namespace qgs::test {
namespace {

TEST(RealtimeLimits, AnUnusedMatchedTokenExpires) {
    RealtimeSettings settings;
    settings.matchedTokenLifetime = 200ms;
    RealtimeHarness harness(settings);
    WsClient a, b;
    ASSERT_TRUE(a.Connect(harness.port(), "a"));
    ASSERT_TRUE(b.Connect(harness.port(), "b"));
    ASSERT_TRUE(a.Request(GameTicket(1)));
    ASSERT_TRUE(b.Request(GameTicket(1)));
    auto matched = a.Next("matchmaker_matched");
    ASSERT_TRUE(matched);
    // 400ms is twice the token's lifetime. Nobody joined in that time, so the token must be
    // forgotten and answered as unknown.
    std::this_thread::sleep_for(400ms);
    auto late = a.Request({{"match_join", {{"token", (*matched)["matchmaker_matched"]["token"]}}}});
    ASSERT_TRUE(late);
    EXPECT_EQ(ErrorCode(*late), static_cast<int>(WireError::MatchNotFound)) << *late;
}

TEST(RealtimeLimits, AMemberThatStopsReadingIsDroppedAndTheOtherSeesItLeave) {
    RealtimeSettings settings;
    // A queue of four messages makes the server give up on a stalled reader early in the flood.
    settings.maxQueuedMessages = 4;
    RealtimeHarness harness(settings);
    WsClient a, b;
    ASSERT_TRUE(a.Connect(harness.port(), "a"));
    ASSERT_TRUE(b.Connect(harness.port(), "b"));
    ASSERT_TRUE(a.Request(GameTicket(1)));
    ASSERT_TRUE(b.Request(GameTicket(1)));
    std::string token = (*a.Next("matchmaker_matched"))["matchmaker_matched"]["token"];
    ASSERT_TRUE(b.Next("matchmaker_matched"));
    auto ja = a.Request({{"match_join", {{"token", token}}}});
    ASSERT_TRUE(b.Request({{"match_join", {{"token", token}}}}));
    std::string id = (*ja)["match"]["match_id"];
    // b reads nothing from here on while a floods it until the server gives up on b.
    const std::string big(15000, 'z');
    std::optional<json> left;
    for (int i = 0; i < 2000 && !left; ++i) {
        ASSERT_TRUE(a.Send(DataSend(id, 3000, big)));
        // A looks for events only after every 50th send, at i = 49, 99 and so on, so the flood is
        // not slowed by a 20ms wait each time.
        if (i % 50 == 49) left = a.Next("match_presence_event", 20ms);
        // B's earlier join was not consumed, so it is the first presence event A finds. This loop
        // passes over it; if no leave follows, the optional ends up empty and the flood goes on.
        while (left && !(*left)["match_presence_event"].contains("leaves"))
            left = a.Next("match_presence_event", 20ms);
    }
    ASSERT_TRUE(left) << "the reader that stopped was never dropped";
    EXPECT_EQ((*left)["match_presence_event"]["leaves"][0]["user_id"], "b");
    EXPECT_TRUE(harness.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 1; }));
}

}  // namespace
}  // namespace qgs::test

namespace qgs::test {
namespace {

TEST(RealtimeLimits, DroppingASlowMemberMidRelayLosesNoMessageForTheOthers) {
    RealtimeSettings settings;
    settings.maxQueuedMessages = 4;
    RealtimeHarness harness(settings);
    WsClient a, slow, c;
    ASSERT_TRUE(a.Connect(harness.port(), "a"));
    ASSERT_TRUE(slow.Connect(harness.port(), "slow"));
    ASSERT_TRUE(c.Connect(harness.port(), "c"));
    json three = GameTicket(1);
    // With both counts at three, the server must wait for all three tickets and put them in one
    // match.
    three["matchmaker_add"]["min_count"] = 3;
    three["matchmaker_add"]["max_count"] = 3;
    ASSERT_TRUE(a.Request(three));
    ASSERT_TRUE(slow.Request(three));
    ASSERT_TRUE(c.Request(three));
    auto matched = a.Next("matchmaker_matched");
    ASSERT_TRUE(matched);
    ASSERT_TRUE(slow.Next("matchmaker_matched"));
    ASSERT_TRUE(c.Next("matchmaker_matched"));
    const std::string token = (*matched)["matchmaker_matched"]["token"];
    auto ja = a.Request({{"match_join", {{"token", token}}}});
    ASSERT_TRUE(ja && ja->contains("match"));
    ASSERT_TRUE(slow.Request({{"match_join", {{"token", token}}}}));
    ASSERT_TRUE(c.Request({{"match_join", {{"token", token}}}}));
    const std::string id = (*ja)["match"]["match_id"];
    // The slow member reads nothing more; c reads every message a sends.
    const std::string big(15000, 'z');
    bool slowGone = false;
    // C reads message i before A sends i + 1, so C's own queue stays short while the slow member's
    // fills up. Only the slow one should reach the limit of four.
    for (int i = 0; i < 2000 && !slowGone; ++i) {
        // The number at the end makes each payload different, so a lost, repeated or reordered
        // message fails the comparison.
        ASSERT_TRUE(a.Send(DataSend(id, 3000, big + std::to_string(i))));
        for (;;) {
            auto next = c.NextAny();
            ASSERT_TRUE(next) << "c lost message " << i;
            if (next->contains("match_presence_event")) {
                const json& event = (*next)["match_presence_event"];
                // The leave can arrive before or after the data of the same round. Reading
                // continues until message i has been checked, so the round in which the drop
                // happens is verified too.
                if (event.contains("leaves") && event["leaves"][0]["user_id"] == "slow")
                    slowGone = true;
                continue;
            }
            ASSERT_TRUE(next->contains("match_data")) << *next;
            ASSERT_EQ(DataOf((*next)["match_data"]), big + std::to_string(i));
            break;
        }
    }
    // Without a drop, the loop would only have shown ordinary relaying, so the test must confirm
    // that it took place.
    EXPECT_TRUE(slowGone);
}

}  // namespace
}  // namespace qgs::test
