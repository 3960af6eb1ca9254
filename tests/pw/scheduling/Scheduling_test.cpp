/*
 * Checks the entry points Timer::Schedule and Tweener::Tween, which start timers on whichever
 * scheduler component the world holds. Each scheduling test builds its own world and adds that
 * component first, because the static calls have nowhere else to put a timer. The elastic curves
 * are plain functions and need no world.
 */
#include "pw/scheduling/Scheduling.h"

#include <gtest/gtest.h>

#include "engine/world.h"

// Named, not anonymous: the names it brings in mean other classes in other
// files of this suite, which a unity batch may compile with it.
namespace scheduling_test {

using pw::scheduling::ScheduleType;
using pw::scheduling::Timer;
using pw::scheduling::Tweener;

TEST(SchedulingEntryPointsTest, ScheduleIsAPlainTimerOnTheSceneScheduler) {
    eng::World world;
    auto* scheduler = world.createObject("Scheduler")->addComponent<Timer>();
    // Schedule takes no delay and no easing function, so the timer starts at time 0 with an empty
    // stepModifier.
    auto t = Timer::Schedule(0.25f, "ON_GAME_START_DELAY", ScheduleType::RemoveWhenFinished);
    EXPECT_EQ(t->ID, "ON_GAME_START_DELAY");
    EXPECT_EQ(t->duration, 0.25f);
    EXPECT_EQ(t->time, 0.0f);
    EXPECT_FALSE(t->stepModifier);
    EXPECT_EQ(scheduler->Timers().size(), 1u);
}

TEST(SchedulingEntryPointsTest, TweenEasesTheProgressAndRemovesWhenFinished) {
    eng::World world;
    auto* scheduler = world.createObject("Scheduler")->addComponent<Tweener>();
    std::vector<float> eased;
    // The easing function receives the raw progress and OnStep gets its result: halfway, 0.5
    // becomes 0.25, and the end stays at 1. No schedule type is passed, yet the timer leaves the
    // list once finished.
    Tweener::Tween(1.0f, 0.0f, "fade", [](float p) { return p * p; })->OnStep([&](float p) {
        eased.push_back(p);
    });
    scheduler->sweep(0.5f);
    scheduler->sweep(0.5f);
    EXPECT_EQ(eased, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_TRUE(scheduler->Timers().empty());
}

TEST(SchedulingEntryPointsTest, ElasticCurves) {
    EXPECT_NEAR(Tweener::ElasticOut(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Tweener::ElasticOut(1.0f), 1.0f, 1e-3f);
    // ElasticIn gives 1/1024 at the start and about 0.766 at the end, so a caller cannot count on
    // it reaching exactly 0 or 1.
    EXPECT_NEAR(Tweener::ElasticIn(0.0f), 1.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(Tweener::ElasticIn(1.0f), 0.766044f, 1e-4f);
}

}  // namespace scheduling_test
