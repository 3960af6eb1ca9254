// Two hubs over a loopback relay: roles from the join, the opening
// handshake, repeated frames, the checks on who sends, the server's 9000,
// the other phone leaving (also after the match), leaving a match and the
// ready count that starts each turn.
#include <gtest/gtest.h>

#include "LoopbackRelay.h"
#include "app/network/HandshakeData.h"
#include "app/shell/Main.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::NetworkHub;
using app::NetworkHubState;
using hub_test::LoopbackRelay;

// Takes two hubs from joining a match to leaving it, with a relay that queues their frames until
// relay.pump delivers them. Most tests call relay.handshake first and then send from one hub,
// inject a frame under a chosen sender or report a leave, and pump before checking. The hub events
// are static, so a counter adds up both hubs: two starts mean one on each phone. Tests that need
// the handshake itself, or no match at all, begin from the unjoined hubs the fixture leaves.
class NetworkHubHandshakeTest : public ::testing::Test {
protected:
    NetworkHubHandshakeTest() {
        for (int i = 0; i < 2; ++i) {
            hub[i] = world.createObject("Hub" + std::to_string(i))->addComponent<NetworkHub>();
            hub[i]->IsEnabled = true;
            relay.attach(i, *hub[i]);
        }
        // Subscribed before any handshake, so the starts that a handshake causes are counted as
        // well.
        starts = NetworkHub::OnMatchStart.subscribe([this] { ++matchStarts; });
        dropped = NetworkHub::OnMatchDropped.subscribe([this] { ++drops; });
    }
    ~NetworkHubHandshakeTest() override {
        starts.reset();
        dropped.reset();
    }

    // The relay outlives the world, whose hubs detach from it as they go.
    LoopbackRelay relay;
    eng::World world;
    NetworkHub* hub[2] = {nullptr, nullptr};
    int matchStarts = 0;
    int drops = 0;
    eng::Subscription starts, dropped;
};

TEST_F(NetworkHubHandshakeTest, TheFirstJoinerHostsAndBothPhonesAgreeOnTheMatch) {
    relay.handshake();
    EXPECT_TRUE(hub[0]->IsHost());
    EXPECT_FALSE(hub[1]->IsHost());
    // Together with the next check this fixes the exchange: the client opens with 1000, the host
    // answers with 1001 and the client closes with 1002.
    EXPECT_EQ(relay.sentBy(0), (std::vector<std::int64_t>{1001}));
    EXPECT_EQ(relay.sentBy(1), (std::vector<std::int64_t>{1000, 1002}));
    for (NetworkHub* h : hub)
        EXPECT_EQ(h->State, NetworkHubState::BothConnected);
    EXPECT_EQ(matchStarts, 2);
    EXPECT_EQ(hub[0]->LevelData, hub[1]->LevelData);
    EXPECT_EQ(hub[0]->FirstPlayerUserID, hub[1]->FirstPlayerUserID);
    // Either player may be chosen to begin, so only membership is checked; the line above already
    // makes both phones agree on the choice.
    EXPECT_TRUE(hub[0]->FirstPlayerUserID == "user-0" || hub[0]->FirstPlayerUserID == "user-1");
    EXPECT_EQ(hub[0]->OtherAccountData.UserID, "user-1");
    EXPECT_EQ(hub[1]->OtherAccountData.UserID, "user-0");
    EXPECT_EQ(hub[1]->OtherAccountData.Name, "Player 0");
    // Compared as JSON text, so a difference in any written field makes the check fail.
    EXPECT_EQ(eng::toJson(hub[0]->RemoteGameplayData()), eng::toJson(hub[1]->RemoteGameplayData()));
    EXPECT_EQ(hub[0]->OpponentUserID(), "user-1");
    EXPECT_EQ(hub[1]->OpponentUserID(), "user-0");
}

TEST_F(NetworkHubHandshakeTest, AThirdJoinerLeavesAtOnce) {
    // The list names two presences already in the match, which makes this hub the third. It leaves
    // inside the call, before sending a frame, so no pump is needed.
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {0, 0}));
    EXPECT_FALSE(hub[1]->HasMatch());
    EXPECT_EQ(relay.ends[1].leaves, 1);
    EXPECT_TRUE(relay.sentBy(1).empty());
}

TEST_F(NetworkHubHandshakeTest, RepeatedHandshakeFramesStartOneMatch) {
    hub[0]->HandleMatchJoined(LoopbackRelay::joined(0, {}));
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {0}));
    // The relay hands every frame over twice.
    const std::string clientData = relay.log.at(0).data;
    // Queued before the pump, so the original and its copy both reach the host in the same
    // delivery.
    relay.inject(0, LoopbackRelay::presence(1), 1000, clientData);
    relay.pump();
    // Entry 1 is the host's answer, because injected frames do not enter the log; the repeated
    // 1000 has not taken that place.
    const std::string hostData = relay.log.at(1).data;
    relay.inject(1, LoopbackRelay::presence(0), 1001, hostData);
    relay.inject(0, LoopbackRelay::presence(1), 1002, "");
    relay.pump();
    EXPECT_EQ(matchStarts, 2) << "one start on each phone";
    for (NetworkHub* h : hub)
        EXPECT_EQ(h->State, NetworkHubState::BothConnected);
    EXPECT_EQ(hub[0]->LevelData, hub[1]->LevelData) << "the repeated 1000 chose no new level";
}

TEST_F(NetworkHubHandshakeTest, MessagesFromAnyoneButTheOpponentAreRefused) {
    relay.handshake();
    int ends = 0;
    auto id = NetworkHub::OnMatchEnd.subscribe([&] { ++ends; });
    eng::LogCapture log;
    // Three wrong senders for the same op code: a stranger, the receiving player itself and an
    // empty presence. Each has its own log line, so the checks below show which rule refused which
    // frame.
    relay.inject(0, {"stranger", "s-9", "x"}, 1003, "");
    relay.inject(0, LoopbackRelay::presence(0), 1003, "");
    relay.inject(0, {"", "", ""}, 1003, "");
    relay.pump();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(log.contains("NetworkHub: refused op code 1003: the sender is not the opponent"));
    EXPECT_TRUE(log.contains("NetworkHub: refused op code 1003: sent by this player"));
    EXPECT_TRUE(log.contains("NetworkHub: refused op code 1003: no sender"));
    // The same op code from the real opponent gets through, which shows that the frames above were
    // refused for their sender and not for their content.
    relay.inject(0, LoopbackRelay::presence(1), 1003, "");
    relay.pump();
    EXPECT_EQ(ends, 1);
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, TheServersMatchEndResetsTheHubAndDropsTheMatch) {
    relay.handshake();
    // Cleared before both 9000 frames, so the single drop expected at the end also shows that the
    // refused one dropped nothing.
    drops = 0;
    eng::LogCapture log;
    relay.inject(1, LoopbackRelay::presence(0), 9000, "");
    relay.pump();
    EXPECT_EQ(hub[1]->State, NetworkHubState::BothConnected) << "a phone may not send 9000";
    // The same op code without a player behind it is accepted and puts the hub back to Idle with
    // no rematch votes.
    relay.fromServer(1, 9000);
    relay.pump();
    EXPECT_EQ(hub[1]->State, NetworkHubState::Idle);
    EXPECT_EQ(hub[1]->RematchUpvotes(), 0);
    EXPECT_EQ(drops, 1);
}

TEST_F(NetworkHubHandshakeTest, ALeaveAfterTheMatchReachesTheEndScreen) {
    relay.handshake();
    int leaves = 0;
    auto id = NetworkHub::OnPlayerLeave.subscribe([&] { ++leaves; });
    // No gameplay scene: the end screen with its rematch button is up.
    relay.leave(1);
    relay.pump();
    EXPECT_EQ(hub[0]->State, NetworkHubState::OtherDisconnected);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(drops, 1) << "the end screen and the rematch prompt hear the match is gone";
    // With no gameplay scene there is no player to hand over, so the computer is not brought in.
    EXPECT_FALSE(hub[0]->InjectedAI);
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, ALeaveListingSeveralPresencesIsHandledOnce) {
    relay.handshake();
    int leaves = 0;
    auto id = NetworkHub::OnPlayerLeave.subscribe([&] { ++leaves; });
    platform::MatchPresenceEvent e;
    e.matchId = LoopbackRelay::kMatchId;
    e.leaves = {LoopbackRelay::presence(1), LoopbackRelay::presence(1)};
    // Handed straight to the hub's event, because relay.leave takes a single player and this event
    // must list the same one twice.
    relay.ends[0].events.matchPresence(e);
    relay.pump();
    EXPECT_EQ(leaves, 1);
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, LeavingLetsGoOfTheMatchSoNoRejoinFollows) {
    relay.handshake();
    // Without a match held at this point, the check after the leave would pass for the wrong
    // reason.
    ASSERT_TRUE(hub[1]->HoldsMatch());
    hub[1]->LeaveMatch();
    relay.pump();
    EXPECT_EQ(relay.ends[1].leaves, 1);
    EXPECT_FALSE(hub[1]->HoldsMatch()) << "the start-up screen would rejoin a left match";
}

TEST_F(NetworkHubHandshakeTest, AMatchTimeoutFromTheOtherPhoneLeavesTheMatch) {
    relay.handshake();
    // Only the sender acts here; the checks are on the other hub, which has to leave the match by
    // itself on receiving the frame.
    hub[0]->SendMatchTimeout();
    relay.pump();
    EXPECT_EQ(relay.ends[1].leaves, 1);
    EXPECT_FALSE(hub[1]->HoldsMatch());
}

TEST_F(NetworkHubHandshakeTest, EachTurnStartsWhenBothPhonesAreReadyInEitherOrder) {
    relay.handshake();
    int turnStarts = 0;
    auto id = NetworkHub::OnTurnStart.subscribe([&] { ++turnStarts; });
    // The other phone's signal comes before this phone's own.
    hub[1]->SendTurnReady();
    relay.pump();
    EXPECT_EQ(turnStarts, 0);
    EXPECT_EQ(hub[0]->PlayersReady(), 1);
    // Hub 0 goes from one to two with its own signal. Hub 1 counted its own when it sent it, so
    // this frame makes two there as well, and both start the turn.
    hub[0]->SendTurnReady();
    relay.pump();
    EXPECT_EQ(turnStarts, 2) << "one start on each phone";
    // The count goes back to zero with the start; a leftover one would let the next turn begin on
    // a single signal.
    EXPECT_EQ(hub[0]->PlayersReady(), 0);
    EXPECT_EQ(hub[1]->PlayersReady(), 0);
    // Alone after the other phone left, this phone's own signal starts it.
    relay.leave(1);
    relay.pump();
    // The third start comes from hub 0 alone: with the opponent gone, its own signal completes the
    // count.
    hub[0]->SendTurnReady();
    relay.pump();
    EXPECT_EQ(turnStarts, 3);
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, ARepeatedReadyFrameDoesNotStartTheTurnAlone) {
    relay.handshake();
    int turnStarts = 0;
    auto id = NetworkHub::OnTurnStart.subscribe([&] { ++turnStarts; });
    relay.inject(0, LoopbackRelay::presence(1), 6000, "");
    // If the copy counted, hub 0 would reach two and start the turn without being ready itself.
    relay.inject(0, LoopbackRelay::presence(1), 6000, "");
    relay.pump();
    EXPECT_EQ(hub[0]->PlayersReady(), 1);
    EXPECT_EQ(turnStarts, 0) << "this phone is not ready yet";
    hub[0]->SendTurnReady();
    relay.pump();
    // Only hub 0 starts. The 6000 frames were injected and not sent by hub 1, so hub 1 has not
    // counted a signal of its own.
    EXPECT_EQ(turnStarts, 1);
    relay.inject(0, LoopbackRelay::presence(1), 6000, "");
    relay.pump();
    EXPECT_EQ(hub[0]->PlayersReady(), 1) << "the next turn's signal counts again";
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, AStateChangeStartsATurnWhoseCountIsComplete) {
    // Set before the subscription below, so the one start counted can only come from setState,
    // which looks at the count again.
    hub[0]->setPlayersReady(2);
    int turnStarts = 0;
    auto id = NetworkHub::OnTurnStart.subscribe([&] { ++turnStarts; });
    hub[0]->setState(NetworkHubState::BothConnected);
    relay.pump();
    EXPECT_EQ(turnStarts, 1);
    id.reset();
}

TEST_F(NetworkHubHandshakeTest, SendsWithoutAHeldMatchAreDroppedQuietly) {
    eng::LogCapture log;
    hub[0]->SendMoveStart();
    relay.pump();
    EXPECT_TRUE(relay.log.empty());
    EXPECT_FALSE(log.containsPart("NetworkHub"));
}

TEST_F(NetworkHubHandshakeTest, LeavingTheGameInAnOnlineMatchCountsAsALostConnection) {
    relay.handshake();
    // A static value shared with other tests, which is why it is put back to Init at the end.
    app::Main::GameStateEnum = app::GameStateEnum::Hub;
    hub[0]->OnApplicationFocus(false);
    EXPECT_EQ(hub[0]->State, NetworkHubState::BothConnected) << "not during the hub";
    app::Main::GameStateEnum = app::GameStateEnum::Gameplay;
    // Gaining focus during gameplay changes nothing; only losing it there does.
    hub[0]->OnApplicationFocus(true);
    EXPECT_EQ(hub[0]->State, NetworkHubState::BothConnected);
    hub[0]->OnApplicationFocus(false);
    EXPECT_EQ(hub[0]->State, NetworkHubState::Disconnected);
    app::Main::GameStateEnum = app::GameStateEnum::Init;
}

}  // namespace
