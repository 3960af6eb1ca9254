/*
 * Drives TransitionManager through opening, covering and closing, and checks the order in which
 * its callbacks run. A transition opened with a world covers at the end of the frame, one opened
 * without a world covers within the call, and a request made while another is running waits in a
 * queue. The manager and the flow event are static, so the fixture resets both.
 */
#include "app/TransitionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConstantsEvent.h"
#include "app/FlowWorld.h"
#include "app/data/Database.h"

namespace {

using app::FLOW;
using app::TransitionManager;

class TransitionManagerTest : public ::testing::Test {
protected:
    TransitionManagerTest() {
        TransitionManager::resetForTests();
        app::ConstantsEvent::eventFlow.add(
            [this](FLOW f, app::GameStateEnum) { raised.push_back(f); });
    }
    // The flow listener holds this fixture's pointer, so the event has to be reset before the
    // fixture is gone.
    ~TransitionManagerTest() override {
        TransitionManager::resetForTests();
        app::ConstantsEvent::resetForTests();
    }

    std::vector<FLOW> raised;
    std::vector<std::string> log;
};

TEST_F(TransitionManagerTest, CoversAtTheEndOfTheFrameAndLiftsOnClose) {
    eng::World world;
    TransitionManager::OpenTransition(
        2, [&] { log.push_back("in"); }, [&] { log.push_back("out"); }, true, &world);
    EXPECT_EQ(raised, std::vector<FLOW>{FLOW::TRANSITION_OPEN});
    EXPECT_TRUE(TransitionManager::isTransitioning());
    EXPECT_TRUE(TransitionManager::showPvpLoadingTip());
    EXPECT_EQ(TransitionManager::TransitionType(), 2);
    // The flow event and the state change come with the call itself; the cover callback waits for
    // the step below.
    EXPECT_TRUE(log.empty());
    world.step(1.0 / 60);
    EXPECT_EQ(log, std::vector<std::string>{"in"});
    TransitionManager::CloseTransition();
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(TransitionManager::isTransitioning());
}

// A request that meets a running transition used to be dropped, and the
// chain behind it never ran; now it waits its turn.
TEST_F(TransitionManagerTest, RequestDuringATransitionRunsAfterIt) {
    // Without a world there is no frame end to wait for, so "first in" is logged before the call
    // returns.
    TransitionManager::OpenTransition(
        1, [&] { log.push_back("first in"); }, [&] { log.push_back("first out"); }, false, nullptr);
    TransitionManager::OpenTransition(
        3, [&] { log.push_back("second in"); }, nullptr, true, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"first in"});
    EXPECT_EQ(TransitionManager::queuedCount(), 1u);
    EXPECT_EQ(TransitionManager::TransitionType(), 1);
    // One close does three things in order: it runs the first transition's out callback, starts
    // the queued request, and covers at once because that request has no world either.
    TransitionManager::CloseTransition();
    EXPECT_EQ(log, (std::vector<std::string>{"first in", "first out", "second in"}));
    EXPECT_EQ(TransitionManager::TransitionType(), 3);
    EXPECT_TRUE(TransitionManager::isTransitioning());
    // One event for each of the two requests: waiting in the queue does not announce a request
    // twice.
    EXPECT_EQ(raised, (std::vector<FLOW>{FLOW::TRANSITION_OPEN, FLOW::TRANSITION_OPEN}));
    TransitionManager::CloseTransition();
    EXPECT_FALSE(TransitionManager::isTransitioning());
    EXPECT_EQ(TransitionManager::queuedCount(), 0u);
}

// Type 6 is already queued when closing type 1 runs the out callback that asks for type 5. The
// callback's request starts first, so a chain goes on without being cut by the queue, and 6 waits
// for the second close.
TEST_F(TransitionManagerTest, RequestFromTheOutCallbackGoesBeforeTheQueue) {
    TransitionManager::OpenTransition(
        1, nullptr,
        [&] {
            TransitionManager::OpenTransition(
                5, [&] { log.push_back("from out"); }, nullptr, false, nullptr);
        },
        false, nullptr);
    TransitionManager::OpenTransition(
        6, [&] { log.push_back("queued"); }, nullptr, false, nullptr);
    TransitionManager::CloseTransition();
    EXPECT_EQ(log, std::vector<std::string>{"from out"});
    TransitionManager::CloseTransition();
    EXPECT_EQ(log, (std::vector<std::string>{"from out", "queued"}));
}

TEST_F(TransitionManagerTest, LiftedBeforeItCoveredStillRunsItsChain) {
    eng::World world;
    TransitionManager::OpenTransition(
        2, [&] { log.push_back("in"); }, nullptr, false, &world);
    // Closing before the frame has ended runs the cover callback now, so the work that hangs on it
    // is not lost.
    TransitionManager::CloseTransition();
    EXPECT_EQ(log, std::vector<std::string>{"in"});
    world.step(1.0 / 60);  // the stale end-of-frame cover does nothing
    EXPECT_EQ(log, std::vector<std::string>{"in"});
    TransitionManager::CloseTransition();  // nothing running: nothing happens
    EXPECT_FALSE(TransitionManager::isTransitioning());
}

// Two chains asking for the cover in one frame both run, one after the other.
TEST(TransitionManagerFlowTest, TwoCoveredChainsInOneFrameBothFinish) {
    test::FlowWorld w;
    app::Database::PlayerData()->setIsFirstPlay(false);
    app::ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    app::ConstantsEvent::dispatchFlow(FLOW::HUB_TO_MATCHMAKING);
    // No frame passes between the two dispatches, so both requests meet in one frame; these frames
    // must be enough for both chains to finish in turn.
    w.frames(8);
    EXPECT_EQ(w.openScreens(),
              (std::set<std::string>{"InventoryDisplayScreen", "PvpMatchmakingScreen"}));
    EXPECT_FALSE(TransitionManager::isTransitioning());
}

}  // namespace
