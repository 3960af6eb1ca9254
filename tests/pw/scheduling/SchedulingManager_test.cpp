/*
 * Drives SchedulingManager timers frame by frame and checks what they report, when they complete
 * and which of them stay listed. Timers are started through static calls that find the scheduler
 * by Instance(), so the fixture creates that component before a test begins any timer. frames()
 * calls sweep() directly with a chosen step; tests that depend on the time scale or on the
 * engine's own update call world.step() instead. Callbacks write into locals captured by
 * reference, so each test sweeps only while those locals are alive.
 */
#include "pw/scheduling/SchedulingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace {

using pw::scheduling::ScheduleType;
using pw::scheduling::SchedulingManager;

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        // This must come before any begin(): without a scheduler, Begin still returns a timer, but
        // nothing ever advances it.
        scheduler = world.createObject("Scheduler")->addComponent<SchedulingManager>();
    }
    SchedulingManager::TimerPtr begin(float duration, float delay, std::string id,
                                      ScheduleType type = ScheduleType::RemoveWhenFinished) {
        return SchedulingManager::Begin(duration, delay, std::move(id), type, nullptr);
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            scheduler->sweep(dt);
    }

    eng::World world;
    SchedulingManager* scheduler = nullptr;
};

TEST_F(SchedulerTest, RemoveWhenFinishedReportsProgressUpToOneThenCompletesOnceAndLeaves) {
    std::vector<float> progress;
    int completions = 0;
    begin(2.0f, 0.0f, "t")->OnStep([&](float p) { progress.push_back(p); }).Then([&] {
        ++completions;
        EXPECT_EQ(progress.back(), 1.0f);  // the last progress call comes first
    });
    frames(3, 0.5f);
    EXPECT_EQ(completions, 0);
    frames(1, 0.5f);
    // Each frame adds 0.5 s of the 2 s duration, so progress grows by 0.25. These values are exact
    // in binary, which is why the floats can be compared with plain equality.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scheduler->Timers().empty());
}

TEST_F(SchedulerTest, RepeatDropsTheOvershootEachCycle) {
    std::vector<int> completedAtFrame;
    int frame = 0;
    // The callback reads frame by reference, so it records the number of the sweep it runs in. The
    // loop below therefore has to reuse this variable and not declare its own.
    begin(1.0f, 0.0f, "r", ScheduleType::Repeat)->Then([&] { completedAtFrame.push_back(frame); });
    for (frame = 1; frame <= 9; ++frame)
        scheduler->sweep(0.4f);
    // 1.2 s, 2.4 s, 3.6 s: not 1.2, 2.0, 3.2 as a carried overshoot would give.
    EXPECT_EQ(completedAtFrame, (std::vector<int>{3, 6, 9}));
    // A repeating timer stays listed after a completion, unlike one that is removed when finished.
    EXPECT_EQ(scheduler->Timers().size(), 1u);
}

TEST_F(SchedulerTest, DelayedTimerReportsZeroThenBeginsOnceAndCompletesAfterDelayPlusDuration) {
    std::vector<float> progress;
    int begins = 0, completions = 0;
    auto t = begin(1.0f, 0.5f, "d");
    t->OnBegin([&] { ++begins; }).OnStep([&](float p) { progress.push_back(p); }).Then([&] {
        ++completions;
    });
    // The first frame only uses up half of the 0.5 s delay. The second reaches its end, which sets
    // Begun but still reports progress 0. Four more frames of 0.25 s then fill the 1 s duration,
    // so completion falls in the sixth frame, at 1.5 s.
    frames(1, 0.25f);
    EXPECT_FALSE(t->Begun);
    frames(1, 0.25f);
    EXPECT_TRUE(t->Begun);
    frames(3, 0.25f);
    EXPECT_EQ(completions, 0);
    frames(1, 0.25f);
    EXPECT_EQ(progress, (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SchedulerTest, CancelRemovesEveryTimerOfTheIdWithoutCallbacks) {
    int completions = 0;
    begin(0.1f, 0.0f, "spinner")->Then([&] { ++completions; });
    begin(0.1f, 0.0f, "spinner")->Then([&] { ++completions; });
    auto keep = begin(0.1f, 0.0f, "");
    auto other = begin(5.0f, 0.0f, "other");
    SchedulingManager::Cancel("spinner");
    SchedulingManager::Cancel("");  // no id: nothing to match
    // Cancel takes effect at once, without a sweep, and the survivors keep the order in which they
    // were started.
    EXPECT_EQ(scheduler->Timers(), (std::vector<SchedulingManager::TimerPtr>{keep, other}));
    // A step of 0.2 s is longer than the 0.1 s of the cancelled timers, so they would have
    // completed here had they still been listed.
    frames(1, 0.2f);
    EXPECT_EQ(completions, 0);
}

TEST_F(SchedulerTest, LingeringTimerStaysIdleUntilRestartedThenCompletesOneDurationLater) {
    int begins = 0, completions = 0, steps = 0;
    begin(1.0f, 0.0f, "heartbeat-timer-key", ScheduleType::LingerWhenFinished)
        ->OnBegin([&] { ++begins; })
        .OnStep([&](float) { ++steps; })
        .Then([&] { ++completions; });
    frames(2, 0.5f);
    EXPECT_EQ(completions, 1);
    frames(4, 0.5f);  // parked: no progress, no completion
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scheduler->Timers().size(), 1u);

    // Restart finds the parked timer by its id, which works because a lingering timer is never
    // taken off the list. It counts a full second again, two frames of 0.5 s, and does not report
    // a second begin.
    SchedulingManager::Restart("heartbeat-timer-key");
    frames(1, 0.5f);
    EXPECT_EQ(completions, 1);
    frames(1, 0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(begins, 1);
}

TEST_F(SchedulerTest, SweepWorksOnACopyOfTheList) {
    SchedulingManager::TimerPtr spawned;
    // The oldest timer's callback runs before the later timers' updates.
    begin(0.1f, 0.0f, "first")->Then([&] {
        SchedulingManager::Cancel("victim");
        spawned = begin(1.0f, 0.0f, "spawned");
    });
    std::vector<float> victimSteps;
    begin(5.0f, 0.0f, "victim")->OnStep([&](float p) { victimSteps.push_back(p); });
    // One sweep of 0.5 s completes "first", whose callback cancels "victim" and starts "spawned".
    // The sweep still advances "victim" to 0.5 / 5 = 0.1, because it was listed when the sweep
    // began, and leaves "spawned" alone for the opposite reason.
    scheduler->sweep(0.5f);
    EXPECT_EQ(victimSteps, std::vector<float>{0.1f});  // cancelled, but updated this frame
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->time, 0.0f);  // its first update comes next frame
    EXPECT_EQ(scheduler->Timers(), std::vector<SchedulingManager::TimerPtr>{spawned});
}

TEST_F(SchedulerTest, RestartOfATimerDoesNotApplyTheDelayAgain) {
    auto t = begin(1.0f, 3.0f, "x");
    frames(1, 0.5f);
    // The restart comes 0.5 s into a 3 s delay, so the timer has not begun yet when its time is
    // set to 0.
    t->Restart();
    EXPECT_EQ(t->time, 0.0f);
    EXPECT_FALSE(t->Completed);
}

TEST_F(SchedulerTest, StandsStillWhileTheTimeScaleIsZero) {
    int completions = 0;
    auto t = begin(0.5f, 0.0f, "paused");
    t->Then([&] { ++completions; });
    // One running step comes first, so the pause is tested on a timer that is already under way.
    world.step(0.1);
    const float before = t->GetInterpolation();
    world.setTimeScale(0);
    // Thirty steps of 0.1 s would cover the 0.5 s duration six times over if the time scale were
    // ignored.
    for (int i = 0; i < 30; ++i)
        world.step(0.1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t->GetInterpolation(), before);
    world.setTimeScale(1);
    for (int i = 0; i < 6; ++i)
        world.step(0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SchedulerTest, ASecondSchedulerRemovesItselfAndTheFirstStays) {
    auto* second = world.createObject("Another")->addComponent<SchedulingManager>();
    // The second component does not take over Instance(), so the timer started below goes to the
    // first scheduler.
    EXPECT_EQ(SchedulingManager::Instance(), scheduler);
    int completions = 0;
    begin(0.1f, 0.0f, "once")->Then([&] { ++completions; });
    world.step(0.2);
    world.step(0.2);
    EXPECT_EQ(completions, 1);  // swept by one scheduler only
    EXPECT_EQ(world.find("Another"), nullptr);
    (void)second;
}

TEST(SchedulerWithoutInstanceTest, BeginLogsAndReturnsATimerThatNeverRuns) {
    eng::LogCapture log;
    // No world exists in this test, and the worlds of earlier tests must have cleared the instance
    // when they were destroyed.
    ASSERT_EQ(SchedulingManager::Instance(), nullptr);
    auto t =
        SchedulingManager::Begin(1.0f, 0.0f, "lost", ScheduleType::RemoveWhenFinished, nullptr);
    // The timer is not null even on failure, so a caller can chain callbacks onto the result
    // without a check.
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.containsPart("No scheduler exists"));
    SchedulingManager::Cancel("lost");  // harmless
}

}  // namespace
