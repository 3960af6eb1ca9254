// The hub's match messages both ways, its state log and the hand-over of the
// other player to the computer when the other phone is gone.
#include <gtest/gtest.h>

#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateGameplayKinds.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::NetworkHub;
using app::NetworkHubState;

// Tests one hub without a relay: incoming messages go straight into ReceiveMatchState, and
// outgoing ones end in a callback that notes their op code. The first test follows payloads to the
// static events, the second follows a state change with its log line, and the last builds a small
// match to see the absent player handed to the computer. No handshake is run, so the tests set up
// the state they need by hand.
class NetworkHubMessagesTest : public ::testing::Test {
protected:
    NetworkHubMessagesTest() {
        hub = world.createObject("Hub")->addComponent<NetworkHub>();
        // Takes the place of the network. The payload is ignored, so these tests can check which
        // messages were sent but not what they held.
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
    }
    eng::World world;
    NetworkHub* hub = nullptr;
    std::vector<std::int32_t> sent;
};

TEST_F(NetworkHubMessagesTest, ReceivedMessagesReachTheirEvents) {
    int ends = 0, forced = 0, timeouts = 0, starts = 0, ready = 0;
    std::vector<int> slots;
    eng::Subscription ids[] = {NetworkHub::OnMatchEnd.subscribe([&] { ++ends; }),
                               NetworkHub::OnMatchForceEnd.subscribe([&] { ++forced; }),
                               NetworkHub::OnMoveTimeout.subscribe([&] { ++timeouts; }),
                               NetworkHub::OnMoveStart.subscribe([&] { ++starts; }),
                               NetworkHub::OnTurnReady.subscribe([&] { ++ready; })};
    auto recipe = NetworkHub::OnMoveRecipe.subscribe(
        [&](const app::MoveRecipeData& d) { slots.push_back(d.slot); });
    hub->ReceiveMatchState(1003, "");
    hub->ReceiveMatchState(1005, "");
    hub->ReceiveMatchState(2001, "");
    hub->ReceiveMatchState(2000, "");
    hub->ReceiveMatchState(6000, "");
    hub->ReceiveMatchState(3001, "{\"slot\":2}");
    // Started after the valid messages, so it holds only what the next two calls log. The broken
    // 3001 must also leave `slots` at the single 2 from before.
    eng::LogCapture log;
    hub->ReceiveMatchState(3001, "not json");
    hub->ReceiveMatchState(4242, "");
    EXPECT_EQ(ends + forced + timeouts + starts + ready, 5);
    EXPECT_EQ(slots, std::vector<int>{2});
    EXPECT_TRUE(log.contains("NetworkHub: dropped op code 3001 with an unreadable payload"));
    EXPECT_TRUE(log.contains("NetworkHub: no handler for op code 4242"));
    // The handlers refer to local counters while the events are static, so they have to end before
    // this function does.
    ids[0].reset();
    ids[1].reset();
    ids[2].reset();
    ids[3].reset();
    ids[4].reset();
    recipe.reset();
}

TEST_F(NetworkHubMessagesTest, TheMatchTimeOutReconnectsSendsAndDrops) {
    // Any state but BothConnected would do: it makes the change by SendMatchTimeout visible.
    hub->State = NetworkHubState::OtherRebuilding;
    int dropped = 0;
    auto id = NetworkHub::OnMatchDropped.subscribe([&] { ++dropped; });
    eng::LogCapture log;
    hub->SendMatchTimeout();
    EXPECT_EQ(hub->State, NetworkHubState::BothConnected);
    EXPECT_TRUE(log.contains("Network Hub State: BothConnected"));
    EXPECT_EQ(sent, std::vector<std::int32_t>{1004});
    EXPECT_EQ(dropped, 1);
    id.reset();
}

TEST_F(NetworkHubMessagesTest, AGonePlayerIsReplacedByTheComputerInAMatch) {
    auto* root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
    app::PlayerManager& manager = *root->PlayerManager();
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    other->setControlType(app::Player::PlayerControlType::Network);
    manager.InitializePlayers(local, other, 3);
    // The absent player has to own the turn, otherwise there would be no running turn for the
    // computer to take over.
    manager.setTurnOwner(other);
    int aiTurns = 0;
    // Adds one only if the hook is given exactly this player, so a total of 1 shows both the right
    // player and a single call.
    app::Player::AITurnStarter = [&](app::Player& p) { aiTurns += &p == other.get(); };
    int left = 0;
    auto id = NetworkHub::OnPlayerLeave.subscribe([&] { ++left; });
    bool disconnected = false;
    hub->disconnectSocket = [&] { disconnected = true; };
    hub->PlayerTimeout();
    EXPECT_FALSE(hub->IsEnabled);
    EXPECT_TRUE(hub->InjectedAI);
    EXPECT_EQ(hub->State, NetworkHubState::OtherDisconnected);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(other->IsAI());
    EXPECT_EQ(aiTurns, 1) << "the computer takes the running turn";
    EXPECT_TRUE(disconnected);
    id.reset();
    // The hook is static and refers to locals of this test, so it must not stay set.
    app::Player::AITurnStarter = nullptr;
}

}  // namespace
