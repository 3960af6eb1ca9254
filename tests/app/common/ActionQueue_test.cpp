/*
 * Checks a queue that takes actions from any thread and runs them on the world's fixed steps, one
 * per step and in the order posted. The fixture owns a world with one queue and counts completed
 * fixed steps; actions record that count when they run, which shows at which step each one ran.
 * The first queue created is the one Instance() returns until it is destroyed, and its waiting
 * actions go with it.
 */
#include "app/common/ActionQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::ActionQueue;

// One world with the queue; every world.step(0.02) is exactly one fixed step.
class ActionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.fixedStepped.add([this] { ++fixedSteps; });
        queue = world.createObject("ActionQueue")->addComponent<ActionQueue>();
    }
    void fixedStep() { world.step(eng::Time::kFixedDeltaTime); }

    eng::World world;
    ActionQueue* queue = nullptr;
    int fixedSteps = 0;  // completed fixed steps
    // Holds the value of fixedSteps at each run, written by the tests' own actions; a difference
    // of 1 means two consecutive steps.
    std::vector<int> ranAt;
};

TEST_F(ActionQueueTest, FirstInstanceRegisters) {
    EXPECT_EQ(ActionQueue::Instance(), queue);
}

TEST_F(ActionQueueTest, BurstRunsOnePerFixedStepInPostedOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        queue->Enqueue([&, i] {
            order.push_back(i);
            ranAt.push_back(fixedSteps);
        });
    EXPECT_TRUE(order.empty());  // never inside enqueue
    // Four steps for three actions: the spare one would show an action that ran twice.
    for (int i = 0; i < 4; ++i)
        fixedStep();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(ranAt.size(), 3u);
    EXPECT_EQ(ranAt[1], ranAt[0] + 1);
    EXPECT_EQ(ranAt[2], ranAt[1] + 1);
}

TEST_F(ActionQueueTest, ActionPostedByAnActionRunsAtALaterStep) {
    // The second post comes from inside a running action. A queue that kept a plain lock while
    // calling actions could hang here, and one that emptied itself in a single step would run both
    // at once.
    queue->Enqueue([&] {
        ranAt.push_back(fixedSteps);
        ActionQueue::Instance()->Enqueue([&] { ranAt.push_back(fixedSteps); });
    });
    fixedStep();
    ASSERT_EQ(ranAt.size(), 1u);
    fixedStep();
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_EQ(ranAt[1], ranAt[0] + 1);
}

TEST_F(ActionQueueTest, NothingRunsWhileTimeIsStopped) {
    int runs = 0;
    for (int i = 0; i < 2; ++i)
        queue->Enqueue([&] { ++runs; });
    // At scale 0 the world is still stepped but no fixed step comes, so both actions stay pending.
    // Back at scale 1 they run one per step, not together to catch up.
    world.setTimeScale(0);
    for (int i = 0; i < 10; ++i)
        fixedStep();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue->pendingCount(), 2u);
    world.setTimeScale(1);
    fixedStep();
    EXPECT_EQ(runs, 1);
    fixedStep();
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionQueueTest, FailingActionIsLoggedAndTheNextRunsNextStep) {
    eng::LogCapture log;
    bool nextRan = false;
    // The throwing action uses up its step: the exception ends as one error line carrying its
    // text, and the action behind it waits for the next step.
    queue->Enqueue([] { throw std::runtime_error("socket gone"); });
    queue->Enqueue([&] { nextRan = true; });
    fixedStep();
    EXPECT_FALSE(nextRan);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(log.containsPart("socket gone"));
    fixedStep();
    EXPECT_TRUE(nextRan);
}

TEST_F(ActionQueueTest, PostsFromManyThreadsRunOnceEachInPerThreadOrder) {
    constexpr int kThreads = 8, kPerThread = 1000;
    // One list per posting thread keeps their orders apart. The actions that fill the lists run
    // inside world.step on this thread, so the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    // Holds the threads back until all of them are started, so that their posts overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                ActionQueue::Instance()->Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    go = true;
    // Drain while the threads are still posting, then to the end.
    int frames = 0;
    auto total = [&] {
        size_t n = 0;
        for (auto& s : seen)
            n += s.size();
        return n;
    };
    // A frame of 0.3 seconds has room for 15 fixed steps of 0.02, so 200 frames run at most 3000
    // of the 8000 actions. The rest is drained after the joins, when nothing new can arrive, and
    // the limit of 2000 frames keeps a lost action from looping forever.
    for (; frames < 200; ++frames)
        world.step(0.3);
    for (auto& th : threads)
        th.join();
    while (total() < size_t(kThreads * kPerThread) && frames++ < 2000)
        world.step(0.3);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST_F(ActionQueueTest, SecondInstanceLogsAndStaysUnregistered) {
    eng::LogCapture log;
    auto* second = world.createObject("Another")->addComponent<ActionQueue>();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "Creating a new instance of ActionQueue when an instance already exists!");
    EXPECT_EQ(ActionQueue::Instance(), queue);
    world.destroy(second);
    fixedStep();
    EXPECT_EQ(ActionQueue::Instance(), queue);  // the inert one leaving changes nothing
}

TEST_F(ActionQueueTest, DestroyingTheInstanceUnregistersAndDropsItsActions) {
    int runs = 0;
    queue->Enqueue([&] { ++runs; });
    world.destroy(&queue->gameObject());
    world.step(0.001);  // destruction at the end of a frame without a fixed step
    EXPECT_EQ(ActionQueue::Instance(), nullptr);
    // Three more steps would run the waiting action if it had outlived its queue.
    for (int i = 0; i < 3; ++i)
        fixedStep();
    EXPECT_EQ(runs, 0);
}

}  // namespace
