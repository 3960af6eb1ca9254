// A phone that lost the server joins its match again: it asks for the
// snapshot (5002), the phone that stayed sends it at its next turn set-up
// (5003) or answers 1004 when its match is over, and both ready signals
// bring the two back together.
#include <gtest/gtest.h>

#include "LoopbackRelay.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/BoardLevel.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/PlayerManager.h"
#include "app/match/online/FullStateData.h"
#include "app/shell/Main.h"
#include "app/states/GameStateGameplayKinds.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace {

using app::NetworkHub;
using app::NetworkHubState;
using hub_test::LoopbackRelay;

// Plays through a phone's return to a match it lost, with hub 1 as the phone that went and hub 0
// as the one that stayed. The constructor completes a handshake, marks hub 1 as disconnected and
// queues its leave; a test then decides whether hub 0 has a running match before its first pump
// delivers that leave. HandleMatchJoined on hub 1 starts the rejoin, and SendFullStateResponse on
// hub 0 stands for the next turn set-up. The snapshot lands in the static Main::FullStateData, and
// screen changes are collected in `flows`.
class NetworkHubRejoinTest : public ::testing::Test {
protected:
    NetworkHubRejoinTest() {
        // Static, so a snapshot left by an earlier test would otherwise be taken for one received
        // here.
        app::Main::FullStateData.reset();
        app::Main::isSinglePlayerFlow = false;
        for (int i = 0; i < 2; ++i) {
            hub[i] = world.createObject("Hub" + std::to_string(i))->addComponent<NetworkHub>();
            hub[i]->IsEnabled = true;
            relay.attach(i, *hub[i]);
        }
        relay.handshake();
        flow = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { flows.push_back(f); });
        // Phone 1 lost the server; phone 0 plays on against the computer.
        hub[1]->setState(NetworkHubState::Disconnected);
        // Only queued here. Tests that need a match call runMatch before their first pump, so that
        // hub 0 handles the leave with the match in place.
        relay.leave(1);
    }
    ~NetworkHubRejoinTest() override {
        flow.reset();
        app::Main::FullStateData.reset();
    }
    bool raised(app::FLOW f) const {
        return std::find(flows.begin(), flows.end(), f) != flows.end();
    }

    // Phone 0's running match: its two players, phone 1's player to move.
    app::PlayerManager& runMatch() {
        auto* board = world.createObject("Board")->addComponent<app::VirtualGrid>();
        app::BoardLevel level;
        // Width and height differ, so a snapshot that mixed them up would fail the 4 and 5 checked
        // later.
        level.width = 4;
        level.height = 5;
        board->ResetCells(level);
        root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
        root->SetBoard(board, nullptr);
        app::PlayerManager& m = *root->PlayerManager();
        app::AccountData me, them;
        me.UserID = "user-0";
        them.UserID = "user-1";
        // The players carry accounts because the snapshot names people by user ID, for example in
        // turnOwnerID.
        m.InitializePlayers(
            std::make_shared<app::Player>(me, true, app::Player::PlayerControlType::Manual),
            std::make_shared<app::Player>(them, false, app::Player::PlayerControlType::Network), 3);
        // OtherPlayer is "user-1", so the snapshot must name the returning phone's player as the
        // owner of the turn.
        m.setTurnOwner(m.OtherPlayer());
        m.setTurnCount(4);
        return m;
    }

    // The relay outlives the world, whose hubs detach from it as they go.
    LoopbackRelay relay;
    eng::World world;
    NetworkHub* hub[2] = {nullptr, nullptr};
    app::GameStateGameplayPvp* root = nullptr;
    std::vector<app::FLOW> flows;
    eng::Subscription flow;
};

TEST_F(NetworkHubRejoinTest, ThePhoneThatStayedSendsItsSnapshotAndBothGoOnTogether) {
    app::PlayerManager& match = runMatch();
    relay.pump();
    ASSERT_EQ(hub[0]->State, NetworkHubState::OtherDisconnected);
    hub[0]->InjectAI();
    // The same call as a first join, but hub 1 is Disconnected, so it takes the rejoin path and
    // goes to Reconnecting.
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {0}));
    relay.pump();
    EXPECT_EQ(hub[1]->State, NetworkHubState::Reconnecting);
    EXPECT_EQ(hub[0]->State, NetworkHubState::OtherReconnecting);
    EXPECT_FALSE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY)) << "the snapshot waits for a turn";
    // Set just before the snapshot is made, so finding 4242 on the other side shows that the
    // current seed travelled with it.
    pw::Random::setSeed("level-random-session", 4242);
    hub[0]->SendFullStateResponse();
    relay.pump();
    EXPECT_EQ(hub[0]->State, NetworkHubState::OtherRebuilding);
    EXPECT_EQ(hub[1]->State, NetworkHubState::Rebuilding);
    // Stops the test here if no snapshot came, because the checks below read through it.
    ASSERT_TRUE(app::Main::FullStateData);
    EXPECT_EQ(app::Main::FullStateData->RandomSeed, 4242);
    EXPECT_EQ(app::Main::FullStateData->turnOwnerID, "user-1");
    // The snapshot is written from the reader's side: its receiver is the returning player and not
    // the phone that sent it.
    EXPECT_EQ(app::Main::FullStateData->receiver.accountData.UserID, "user-1");
    EXPECT_EQ(app::Main::FullStateData->GridData.Width, 4);
    EXPECT_EQ(app::Main::FullStateData->GridData.Height, 5);
    EXPECT_TRUE(raised(app::FLOW::RECONNECT_TO_GAMEPLAY));
    // The rebuilt match's first turn: both ready signals reunite the two.
    hub[1]->setState(NetworkHubState::BothConnected);
    // Hub 0 stays in OtherRebuilding until the ready signals have been exchanged, and only then
    // gives the player back from the computer to the network.
    hub[0]->SendTurnReady();
    hub[1]->SendTurnReady();
    relay.pump();
    EXPECT_EQ(hub[0]->State, NetworkHubState::BothConnected);
    EXPECT_FALSE(hub[0]->InjectedAI);
    EXPECT_EQ(match.OtherPlayer()->ControlType(), app::Player::PlayerControlType::Network);
}

TEST_F(NetworkHubRejoinTest, APhoneThatGoesAgainWhileRebuildingLeavesTheMatchToTheComputer) {
    app::PlayerManager& match = runMatch();
    relay.pump();
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {0}));
    relay.pump();
    hub[0]->SendFullStateResponse();
    relay.pump();
    ASSERT_EQ(hub[0]->State, NetworkHubState::OtherRebuilding);
    // Forgets the flows of the rejoin, so the check below sees only what the second leave raises.
    flows.clear();
    relay.leave(1);
    relay.pump();
    EXPECT_EQ(hub[0]->State, NetworkHubState::OtherDisconnected);
    // The test does not call InjectAI itself, so the hand-over comes from the hub's own handling
    // of the leave.
    EXPECT_TRUE(hub[0]->InjectedAI);
    EXPECT_EQ(match.OtherPlayer()->ControlType(), app::Player::PlayerControlType::AI);
    EXPECT_FALSE(raised(app::FLOW::MAIN_HUB_OPEN)) << "this player's match goes on";
    EXPECT_TRUE(hub[0]->HoldsMatch());
}

TEST_F(NetworkHubRejoinTest, ARelayRepeatingAMoveFrameHasItPlayedOnce) {
    runMatch();
    relay.pump();
    int swaps = 0, timeouts = 0;
    auto s = NetworkHub::OnMoveSwap.subscribe([&](const app::MoveSwapData&) { ++swaps; });
    auto t = NetworkHub::OnMoveTimeout.subscribe([&] { ++timeouts; });
    const std::string swap =
        R"({"fromIndex":{"x":1,"y":1},"toIndex":{"x":2,"y":1},"inputType":16})";
    const auto them = LoopbackRelay::presence(1);
    // Traced: start, swap (1), the same swap ignored, start, start, swap (2), start, time-out (1),
    // the same time-out ignored. The move start between the swaps is what makes the second one
    // new, although both have the same content.
    for (std::int64_t op : {2000, 3000, 3000, 2000, 2000, 3000, 2000, 2001, 2001})
        relay.inject(0, them, op, op == 3000 ? swap : "");
    relay.pump();
    EXPECT_EQ(swaps, 2) << "the same swap again is a new move only after its move start";
    EXPECT_EQ(timeouts, 1);
    s.reset();
    t.reset();
}

// runMatch is not called, so hub 0 has no match to take a snapshot from when the request arrives.
// Its answer sets its own state to BothConnected and makes hub 1 leave.
TEST_F(NetworkHubRejoinTest, AMatchThatIsOverAnswersWithTheTimeOut) {
    relay.pump();
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {0}));
    relay.pump();
    EXPECT_EQ(hub[0]->State, NetworkHubState::BothConnected) << "SendMatchTimeout";
    EXPECT_FALSE(hub[1]->HoldsMatch()) << "the rejoining phone left";
    EXPECT_EQ(relay.ends[1].leaves, 1);
}

TEST_F(NetworkHubRejoinTest, AnEmptyMatchOrAnotherPlayersIsLeftAtOnce) {
    relay.pump();
    // Nobody else is in the match, so no phone could send a snapshot. Hub 1 leaves inside this
    // call, before any pump.
    hub[1]->HandleMatchJoined(LoopbackRelay::joined(1, {}));
    EXPECT_FALSE(hub[1]->HoldsMatch());
    EXPECT_EQ(relay.ends[1].leaves, 1);
}

TEST_F(NetworkHubRejoinTest, ASnapshotNobodyAskedForIsIgnored) {
    runMatch();
    relay.pump();
    // Hub 1 has not joined again, so no request came before this call; the snapshot must not be
    // stored and hub 1 must stay as it was.
    hub[0]->SendFullStateResponse();
    relay.pump();
    EXPECT_FALSE(app::Main::FullStateData);
    EXPECT_EQ(hub[1]->State, NetworkHubState::Disconnected);
}

}  // namespace
