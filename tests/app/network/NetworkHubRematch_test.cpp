// Rematch votes over a loopback relay: both phones count both votes, the
// host sends the next match's 1001 once its count reaches two, the loser
// of the match just played moves first and a cancel lowers both counts.
#include <gtest/gtest.h>

#include "LoopbackRelay.h"
#include "engine/world.h"

namespace {

using app::NetworkHub;
using app::NetworkHubState;
using hub_test::LoopbackRelay;

class NetworkHubRematchTest : public ::testing::Test {
protected:
    NetworkHubRematchTest() {
        for (int i = 0; i < 2; ++i) {
            hub[i] = world.createObject("Hub" + std::to_string(i))->addComponent<NetworkHub>();
            hub[i]->IsEnabled = true;
            relay.attach(i, *hub[i]);
        }
        relay.handshake();
        relay.log.clear();
        starts = NetworkHub::OnMatchStart.subscribe([this] { ++matchStarts; });
    }
    ~NetworkHubRematchTest() override { starts.reset(); }
    int hostDataSent() const {
        int n = 0;
        for (auto op : relay.sentBy(0))
            n += op == 1001;
        return n;
    }

    // The relay outlives the world, whose hubs detach from it as they go.
    LoopbackRelay relay;
    eng::World world;
    NetworkHub* hub[2] = {nullptr, nullptr};
    int matchStarts = 0;
    eng::Subscription starts;
};

TEST_F(NetworkHubRematchTest, TheClientAsksTheHostAcceptsAndTheLoserMovesFirst) {
    const auto firstLevel = hub[0]->LevelData;
    hub[0]->localPlayerWonLastMatch = [] { return true; };
    hub[1]->localPlayerWonLastMatch = [] { return false; };
    hub[1]->SendRematchRequest();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 1);
    EXPECT_EQ(hub[1]->RematchUpvotes(), 1);
    EXPECT_EQ(hostDataSent(), 0);
    hub[0]->SendRematchRequest();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 2);
    EXPECT_EQ(hub[1]->RematchUpvotes(), 2);
    EXPECT_EQ(hostDataSent(), 1);
    EXPECT_EQ(matchStarts, 2) << "the rematch starts on both phones";
    // The host won: the client, the loser, moves first on both phones.
    EXPECT_EQ(hub[0]->FirstPlayerUserID, "user-1");
    EXPECT_EQ(hub[1]->FirstPlayerUserID, "user-1");
    EXPECT_EQ(hub[0]->LevelData, hub[1]->LevelData);
    EXPECT_EQ(hub[1]->LevelData.WorldID, firstLevel.WorldID);
    EXPECT_TRUE(hub[0]->IsRematch);
    EXPECT_TRUE(hub[1]->IsRematch);
    EXPECT_EQ(hub[1]->OtherAccountData.Name, "Player 0") << "the profile is copied, not rebuilt";
}

TEST_F(NetworkHubRematchTest, BothAskingAtOnceGivesOneRematchMessage) {
    hub[0]->localPlayerWonLastMatch = [] { return false; };
    hub[0]->SendRematchRequest();
    hub[1]->SendRematchRequest();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 2);
    EXPECT_EQ(hub[1]->RematchUpvotes(), 2);
    EXPECT_EQ(hostDataSent(), 1);
    EXPECT_EQ(hub[1]->FirstPlayerUserID, "user-0") << "the host lost";
    // A third request changes nothing.
    hub[1]->SendRematchRequest();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 2);
    EXPECT_EQ(hostDataSent(), 1);
}

TEST_F(NetworkHubRematchTest, ACancelLowersBothCountsAndNeverBelowZero) {
    hub[0]->SendRematchRequest();
    relay.pump();
    hub[1]->SendRematchCancel();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 0);
    EXPECT_EQ(hub[1]->RematchUpvotes(), 0);
    hub[1]->SendRematchCancel();
    relay.pump();
    EXPECT_EQ(hub[0]->RematchUpvotes(), 0);
    EXPECT_EQ(hostDataSent(), 0);
    EXPECT_EQ(matchStarts, 0);
}

}  // namespace
