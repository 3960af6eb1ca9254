// The run's transition queue on its own: a request raises TRANSITION_OPEN,
// the ones made meanwhile wait in order, and a cover with no screen covers
// and lifts at once. The first queue of a world is that world's.
#include "app/common/TransitionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::FLOW;
using app::TransitionQueue;

class TransitionQueueTest : public ::testing::Test {
protected:
    // The flow event is static, so listeners from an earlier test are cleared first. The listener
    // writes "open" into the same log as the callbacks, which makes the order between events and
    // callbacks visible.
    TransitionQueueTest() {
        app::ConstantsEvent::resetForTests();
        app::ConstantsEvent::eventFlow.add([this](FLOW flow, app::GameStateEnum) {
            if (flow == FLOW::TRANSITION_OPEN) log.push_back("open");
        });
        queue = world.createObject("Main")->addComponent<TransitionQueue>();
    }
    // This runs before the members are destroyed, so no listener is left holding a dead fixture.
    ~TransitionQueueTest() override { app::ConstantsEvent::resetForTests(); }

    TransitionQueue::Callback note(std::string what) {
        // The text is captured by value because the callback runs after note has returned.
        return [this, what] { log.push_back(what); };
    }

    eng::World world;
    TransitionQueue* queue = nullptr;
    std::vector<std::string> log;
};

TEST_F(TransitionQueueTest, RequestsWaitInOrderBehindTheRunningCover) {
    // Nothing is running, so this request opens at once. The next one waits, and TransitionType
    // keeps reporting the running one.
    queue->OpenTransition(2, note("first in"), note("first out"), false);
    queue->OpenTransition(3, note("second in"), note("second out"), true);
    EXPECT_TRUE(queue->isTransitioning());
    EXPECT_EQ(queue->TransitionType(), 2);
    EXPECT_EQ(queue->waitingRequests(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));

    eng::LogCapture warnings;
    queue->CoverWithoutScreen();
    EXPECT_TRUE(queue->isCovered());
    EXPECT_TRUE(warnings.containsPart("No transition screen came up"));
    // Lifting runs the first request's out callback and then opens the waiting request within the
    // same call, so the second "open" comes after "first out".
    queue->LiftWithoutScreen();
    EXPECT_EQ(log, (std::vector<std::string>{"open", "first in", "first out", "open"}));
    EXPECT_EQ(queue->TransitionType(), 3);
    EXPECT_TRUE(queue->showPvpLoadingTip());
    EXPECT_EQ(queue->waitingRequests(), 0u);

    queue->CoverWithoutScreen();
    queue->LiftWithoutScreen();
    EXPECT_FALSE(queue->isTransitioning());
    EXPECT_EQ(log.back(), "second out");
}

TEST_F(TransitionQueueTest, LiftingWithoutAScreenlessCoverDoesNothing) {
    queue->LiftWithoutScreen();
    queue->OpenTransition(1, note("in"), note("out"), false);
    // The request is open but not yet covered, so there is nothing to lift: neither callback runs
    // and the transition goes on.
    queue->LiftWithoutScreen();
    EXPECT_TRUE(queue->isTransitioning());
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
}

TEST_F(TransitionQueueTest, TheFirstQueueIsTheWorldsUntilItIsDestroyed) {
    EXPECT_EQ(world.service<TransitionQueue>(), queue);
    auto* second = world.createObject("Other")->addComponent<TransitionQueue>();
    EXPECT_EQ(world.service<TransitionQueue>(), queue);
    // Destroying the second queue must not unregister the first. The immediate form is used, so no
    // frame has to pass before the service is looked up.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(world.service<TransitionQueue>(), queue);
    world.destroyImmediate(&queue->gameObject());
    EXPECT_EQ(world.service<TransitionQueue>(), nullptr);
}

}  // namespace
