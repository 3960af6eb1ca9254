// Two hubs over a loopback relay that loses or repeats lock-step frames: the
// other phone still plays every move once and in order, and only when its
// own match is ready for it.
#include <gtest/gtest.h>

#include "LoopbackRelay.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameStateGameplayKinds.h"
#include "engine/world.h"

namespace {

using app::NetworkHub;
using hub_test::LoopbackRelay;
namespace Op = app::OpCode;

// Sends one turn's move frames from hub 0 to hub 1 through an in-memory relay and compares what
// the static hub events report with what was sent. The fixture joins both hubs and records each
// event as a word in `seen`, while both read the time from `now`. Time moves by hand: a test
// raises `now`, calls PumpFrames so a hub can act on it, then relay.pump to deliver the result.
// The later tests use the same pattern on a bare pair of hubs to lose opening frames, and check
// that they are sent again or that the match is given up.
class NetworkHubFramesTest : public ::testing::Test {
protected:
    NetworkHubFramesTest() {
        for (int i = 0; i < 2; ++i) {
            hub[i] = world.createObject("Hub" + std::to_string(i))->addComponent<NetworkHub>();
            hub[i]->IsEnabled = true;
            // Reads `now` at the moment of the call, so one change to it moves the time for both
            // hubs.
            hub[i]->clock = [this] { return now; };
            relay.attach(i, *hub[i]);
        }
        // Without this neither hub holds a match, and a hub without one drops what it is told to
        // send.
        relay.handshake();
        ids[0] = NetworkHub::OnTurnReady.subscribe([this] { seen.push_back("ready"); });
        ids[1] = NetworkHub::OnMoveStart.subscribe([this] { seen.push_back("start"); });
        ids[2] = NetworkHub::OnMoveTimeout.subscribe([this] { seen.push_back("timeout"); });
        ids[3] = NetworkHub::OnMatchEnd.subscribe([this] { seen.push_back("end"); });
        swaps = NetworkHub::OnMoveSwap.subscribe([this](const app::MoveSwapData& d) {
            seen.push_back("swap " + std::to_string(d.fromIndex.x));
        });
        recipes = NetworkHub::OnMoveRecipe.subscribe([this](const app::MoveRecipeData& d) {
            seen.push_back("recipe " + std::to_string(d.slot));
        });
    }
    ~NetworkHubFramesTest() override {
        // The events are static and outlive the fixture, while the handlers write to its `seen`,
        // so they must be gone before it is.
        ids[0].reset();
        ids[1].reset();
        ids[2].reset();
        ids[3].reset();
        swaps.reset();
        recipes.reset();
    }

    // Phone 1's match with phone 0's player owning the begun turn: moves
    // from phone 0 are taken.
    app::PlayerManager& runningMatch() {
        auto* root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
        app::PlayerManager& manager = *root->PlayerManager();
        auto local = std::make_shared<app::Player>(true);
        auto other = std::make_shared<app::Player>(false);
        other->setControlType(app::Player::PlayerControlType::Network);
        manager.InitializePlayers(local, other, 3);
        // This manager stands for phone 1, so `other`, the Network player, is phone 0's. It must
        // own the turn for phone 0's moves to be taken.
        manager.setTurnOwner(other);
        // Closing the intermission begins the turn. Without it the moves from phone 0 would stay
        // waiting in hub 1.
        manager.OnTurnIntermissionClose();
        return manager;
    }
    // Moves one cell to the right: swap(3) goes from {3, 1} to {4, 1}. The fixture records only
    // fromIndex.x, so that swap shows up as "swap 3".
    static app::MoveSwapData swap(int x) {
        return app::MoveSwapData({x, 1}, {x + 1, 1}, pw::INPUT_TYPE::SWIPE_RIGHT);
    }
    // Phone 0's turn as its parts send it; frame `lost` does not arrive.
    void playTurn(int lost = -1) {
        // Keep these in step with kWholeTurn, entry by entry: the lost-frame test uses an index
        // both as the frame to lose and as the number of events expected before the gap.
        const std::vector<std::function<void()>> frames = {
            [this] { hub[0]->SendTurnReady(); },       [this] { hub[0]->SendMoveStart(); },
            [this] { hub[0]->SendMoveSwap(swap(1)); }, [this] { hub[0]->SendMoveStart(); },
            [this] { hub[0]->SendMoveRecipe({2}); },   [this] { hub[0]->SendMoveTimeout(); },
            [this] { hub[0]->SendMoveStart(); },       [this] { hub[0]->SendMoveSwap(swap(3)); },
            [this] { hub[0]->SendMatchEnd(); }};
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            now += 0.5;
            // The default of -1 matches no index, so nothing is lost. The flag is on for this one
            // send and off again before the pump, so the rest of the turn gets through.
            relay.dropping = i == lost;
            frames[static_cast<std::size_t>(i)]();
            relay.dropping = false;
            relay.pump();
        }
    }
    void waitAndResend() {
        // The extra 0.1 takes the clock clearly past the resend time. PumpFrames comes after the
        // clock change, since it is where the hub compares times, and relay.pump then delivers
        // what it sent.
        now += app::MatchFrames::kResendAfter + 0.1;
        hub[0]->PumpFrames();
        relay.pump();
    }

    const std::vector<std::string> kWholeTurn = {"ready",   "start", "swap 1", "start", "recipe 2",
                                                 "timeout", "start", "swap 3", "end"};
    // Declared before `world` because members are destroyed in reverse order: the world and its
    // hubs go first, while the relay they are attached to still exists.
    LoopbackRelay relay;
    eng::World world;
    NetworkHub* hub[2] = {nullptr, nullptr};
    double now = 1000;
    std::vector<std::string> seen;
    eng::Subscription ids[4];
    eng::Subscription swaps, recipes;
};

// With lost = 4 the recipe is missing: `seen` stops at ready, start, swap 1, start, which is four
// entries, although the four later frames were sent too. After the resend all nine are there in
// order. The same two hubs run all the rounds, so a round also depends on the one before it having
// left nothing behind.
TEST_F(NetworkHubFramesTest, WhicheverFrameIsLostTheOtherPhonePlaysTheWholeTurnInOrder) {
    app::PlayerManager& manager = runningMatch();
    for (int lost = 0; lost < static_cast<int>(kWholeTurn.size()); ++lost) {
        SCOPED_TRACE("frame " + std::to_string(lost) + " lost");
        seen.clear();
        // The last frame of the previous round was a match end, so the match is marked as running
        // again before new moves are sent.
        manager.setIsMatchEnd(false);
        playTurn(lost);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(lost)) << "nothing is played past a gap";
        // When the last frame is the lost one (lost = 8), no later frame arrives to reveal a gap,
        // so only the sender's own timer can bring it back.
        waitAndResend();
        EXPECT_EQ(seen, kWholeTurn);
        // Phone 1 answers (its ready signal): phone 0 stops sending again.
        hub[1]->SendTurnReady();
        relay.pump();
        // One frame back from phone 1 has to settle all nine frames; anything left here would be
        // sent again in the next round.
        EXPECT_EQ(hub[0]->Frames().Unacknowledged(), 0u);
    }
}

TEST_F(NetworkHubFramesTest, RepeatedFramesArePlayedOnce) {
    runningMatch();
    playTurn();
    const std::vector<LoopbackRelay::Sent> sent = relay.log;
    // The log also holds the handshake and phone 1's frames, so only numbered frames from phone 0
    // are put through again.
    for (const LoopbackRelay::Sent& s : sent)
        if (s.from == 0 && app::MatchFrames::Numbered(static_cast<std::int32_t>(s.opCode)))
            relay.inject(1, LoopbackRelay::presence(0), s.opCode, s.data);
    relay.pump();
    // Phone 1 has not answered yet, so phone 0 repeats its frames as well, and they arrive once
    // more after the injected copies.
    waitAndResend();
    EXPECT_EQ(seen, kWholeTurn);
    EXPECT_EQ(hub[1]->PlayersReady(), 1) << "one ready signal counted, not two";
}

// Builds the same match as runningMatch but leaves out the closing of the intermission, so the
// turn has an owner and has not begun.
TEST_F(NetworkHubFramesTest, AMoveWaitsUntilTheTurnHereHasBegun) {
    auto* root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
    app::PlayerManager& manager = *root->PlayerManager();
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    other->setControlType(app::Player::PlayerControlType::Network);
    manager.InitializePlayers(local, other, 3);
    manager.setTurnOwner(other);
    hub[0]->SendMoveStart();
    hub[0]->SendMoveSwap(swap(4));
    relay.pump();
    EXPECT_TRUE(seen.empty()) << "the turn intermission is still showing here";
    EXPECT_EQ(hub[1]->FramesWaiting(), 2u);
    manager.OnTurnIntermissionClose();
    // PumpFrames looks at the waiting frames again now that the turn has begun, and plays both in
    // the order they came.
    hub[1]->PumpFrames();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "swap 4"}));
    EXPECT_EQ(hub[1]->FramesWaiting(), 0u);
}

TEST_F(NetworkHubFramesTest, TheComputerTakingOverDropsTheGonePhonesWaitingMoves) {
    auto* root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
    app::PlayerManager& manager = *root->PlayerManager();
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    manager.InitializePlayers(local, other, 3);
    hub[0]->SendMoveStart();
    relay.pump();
    EXPECT_EQ(hub[1]->FramesWaiting(), 1u);
    // A static hook: the empty function keeps a computer turn from running in this test, and it is
    // cleared afterwards so that later tests do not inherit it.
    app::Player::AITurnStarter = [](app::Player&) {};
    hub[1]->InjectAI();
    app::Player::AITurnStarter = nullptr;
    EXPECT_EQ(hub[1]->FramesWaiting(), 0u);
    // From here a frame that was still waiting could be played, so an empty `seen` after the pump
    // shows that it was dropped and not merely held back.
    manager.OnTurnIntermissionClose();
    hub[1]->PumpFrames();
    EXPECT_TRUE(seen.empty());
}

// Two hubs on one relay and one clock, before their handshake.
struct HandshakePair {
    // Stops before the handshake so that a test can set relay.lose first. NetworkHubFramesTest
    // joins in its constructor, which is too late to lose an opening frame.
    HandshakePair() {
        for (int i = 0; i < 2; ++i) {
            hub[i] = world.createObject("Hub" + std::to_string(i))->addComponent<NetworkHub>();
            hub[i]->IsEnabled = true;
            hub[i]->clock = [this] { return now; };
            relay.attach(i, *hub[i]);
        }
    }
    LoopbackRelay relay;
    eng::World world;
    NetworkHub* hub[2] = {nullptr, nullptr};
    double now = 1000;
};

// The opening handshake over the same relay, one of its frames lost.
class NetworkHubHandshakeLossTest : public ::testing::TestWithParam<std::int64_t>,
                                    protected HandshakePair {};

// Has no parameter, so its tests run once and not once for each op code.
class NetworkHubHandshakeGiveUpTest : public ::testing::Test, protected HandshakePair {};

TEST_P(NetworkHubHandshakeLossTest, TheLostFrameIsAskedForAgainAndOneMatchStarts) {
    int lost = 0;
    // The counter moves only when the op code matches, because && stops early otherwise. The first
    // matching send sees 0 and is lost; the repeat sees 1 and gets through.
    relay.lose = [&](int, std::int64_t op) { return op == GetParam() && lost++ == 0; };
    relay.handshake();
    // The host is the one to check: the closing frame comes from the client, so with that frame
    // lost the client may already count itself connected.
    EXPECT_NE(hub[0]->State, app::NetworkHubState::BothConnected);
    for (int round = 0; round < 3; ++round) {
        now += app::MatchFrames::kResendAfter + 0.1;
        for (NetworkHub* h : hub)
            h->PumpFrames();
        relay.pump();
    }
    const auto sends =
        std::count_if(relay.log.begin(), relay.log.end(),
                      [this](const LoopbackRelay::Sent& s) { return s.opCode == GetParam(); });
    // At least two and not exactly two, since the frame may be asked for more than once before the
    // handshake is complete.
    EXPECT_GE(sends, 2) << "the lost frame went out again";
    for (NetworkHub* h : hub)
        EXPECT_EQ(h->State, app::NetworkHubState::BothConnected);
    EXPECT_EQ(hub[0]->LevelData, hub[1]->LevelData);
    EXPECT_EQ(hub[0]->FirstPlayerUserID, hub[1]->FirstPlayerUserID);
    // Once started, nobody asks again.
    const std::size_t sent = relay.log.size();
    now += 10;
    for (NetworkHub* h : hub)
        h->PumpFrames();
    EXPECT_EQ(relay.log.size(), sent);
}

// An opening handshake the other phone never finishes: after the give-up
// time the match is left and the search told, so it can look again.
TEST_F(NetworkHubHandshakeGiveUpTest, AHandshakeThatNeverEndsLeavesTheMatchAndTellsTheSearch) {
    int ends = 0;
    eng::Subscription end = NetworkHub::OnServerMatchEnd.subscribe([&] { ++ends; });
    // The loss is one-way: the host still hears the client, so both sides are stuck in a handshake
    // that one of them believes is being answered.
    relay.lose = [](int from, std::int64_t) { return from == 0; };  // the host is unheard
    relay.handshake();
    // Steps in resend intervals rather than one jump, so both hubs go through their repeats before
    // the limit. The extra second makes sure the last step lies past it.
    for (double waited = 0; waited <= NetworkHub::kHandshakeGiveUp + 1;
         waited += app::MatchFrames::kResendAfter + 0.1) {
        now += app::MatchFrames::kResendAfter + 0.1;
        for (NetworkHub* h : hub)
            h->PumpFrames();
        relay.pump();
    }
    for (NetworkHub* h : hub) {
        EXPECT_FALSE(h->HasMatch());
        EXPECT_EQ(h->State, app::NetworkHubState::Idle);
    }
    // The event is static and hears both hubs, so two means one each; a hub that went on giving up
    // in later rounds would raise the count.
    EXPECT_EQ(ends, 2) << "each side gives up once";
    EXPECT_EQ(relay.ends[0].leaves, 1);
    EXPECT_EQ(relay.ends[1].leaves, 1);
    const std::size_t sent = relay.log.size();
    now += 60;
    for (NetworkHub* h : hub)
        h->PumpFrames();
    EXPECT_EQ(relay.log.size(), sent) << "nothing is asked of a match left";
}

TEST_F(NetworkHubHandshakeGiveUpTest, AHostWhoseOpponentNeverSpeaksGivesUpToo) {
    int ends = 0;
    eng::Subscription end = NetworkHub::OnServerMatchEnd.subscribe([&] { ++ends; });
    // The empty list means nobody was there before, which makes this hub the host. The other hub
    // does not join, so no frame ever comes in.
    hub[0]->HandleMatchJoined(LoopbackRelay::joined(0, {}));
    // A single jump and a single PumpFrames are enough, because the limit is on elapsed time and
    // not on the number of repeats.
    now += NetworkHub::kHandshakeGiveUp + 1;
    hub[0]->PumpFrames();
    relay.pump();
    EXPECT_FALSE(hub[0]->HasMatch());
    EXPECT_EQ(ends, 1);
}

// Runs the loss test once for each opening frame. A frame added to the handshake is covered only
// if its op code is added here too.
INSTANTIATE_TEST_SUITE_P(EachOpeningFrame, NetworkHubHandshakeLossTest,
                         ::testing::Values(Op::CLIENT_DATA, Op::HOST_DATA, Op::MATCH_START));

}  // namespace
