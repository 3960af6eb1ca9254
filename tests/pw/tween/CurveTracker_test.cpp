/*
 * Checks that the tracker swings named float properties along a sine or cosine wave around the
 * value they held at the start. Each update adds speed times dt to a curve's phase and writes the
 * origin plus the amplitude times the wave. Curves are kept in the order they were started, which
 * the tests rely on when they index curves().
 */
#include "pw/tween/CurveTracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "pw/tween/TweenTarget.h"

namespace {

using pw::Tween::CurveTracker;
using tweentest::Dot;

TEST(CurveTracker, CosineJumpsToItsPeakSineStartsNearTheOrigin) {
    Dot dot;
    dot.x = 10;
    dot.y = 10;
    CurveTracker tracker;
    // Speed is 2 rad/s and amplitude 3, so after 0.01 s the phase is 0.02.
    tracker.start(&dot, 2.0f, 3.0f, CurveTracker::TYPE::COS, {"x"});
    tracker.start(&dot, 2.0f, 3.0f, CurveTracker::TYPE::SIN, {"y"});
    tracker.update(0.01f);
    EXPECT_FLOAT_EQ(dot.x, 10 + 3 * std::cos(0.02f));
    EXPECT_FLOAT_EQ(dot.y, 10 + 3 * std::sin(0.02f));
    // A quarter turn later (pi/4 s at 2 rad/s) they have swapped places.
    tracker.update(0.7853982f - 0.01f);
    EXPECT_NEAR(dot.x, 10, 1e-5f);
    EXPECT_NEAR(dot.y, 13, 1e-5f);
}

TEST(CurveTracker, PhaseStaysWithinOneTurnAndKeepsItsSign) {
    Dot dot;
    CurveTracker tracker;
    tracker.start(&dot, -4.0f, 1.0f, CurveTracker::TYPE::SIN, {"x"});
    tracker.start(&dot, 4.0f, 1.0f, CurveTracker::TYPE::SIN, {"y"});
    // Forty steps of 0.1 s at 4 rad/s make 16 rad, a little over two and a half turns, so each
    // phase has to wrap twice.
    for (int i = 0; i < 40; ++i) {
        tracker.update(0.1f);
        const float back = tracker.curves()[0].phase();
        const float ahead = tracker.curves()[1].phase();
        EXPECT_LE(back, 0.0f);
        EXPECT_GT(back, -6.2831855f);
        EXPECT_GE(ahead, 0.0f);
        EXPECT_LT(ahead, 6.2831855f);
        EXPECT_NEAR(dot.x, -dot.y, 1e-4f);  // the same wave, backwards
    }
}

TEST(CurveTracker, MissingNameIsLoggedAndTheOthersStillRun) {
    eng::LogCapture log;
    Dot dot("Buoy");
    CurveTracker tracker;
    tracker.start(&dot, 1, 1, CurveTracker::TYPE::SIN, {"x", "depth", "y"});
    EXPECT_TRUE(log.contains("[SinTracker](start) Can't find property 'depth' on object 'Buoy'"));
    EXPECT_EQ(tracker.curves().size(), 2u);
}

TEST(CurveTracker, StopDropsOnlyThatTargetsCurves) {
    Dot a, b;
    CurveTracker tracker;
    tracker.start(&a, 1, 1, CurveTracker::TYPE::SIN, {"x", "y"});
    tracker.start(&b, 1, 1, CurveTracker::TYPE::SIN, {"x"});
    tracker.update(0.5f);
    const float held = a.x;
    tracker.stop(&a);
    // At speed 1, b moves on from sin(0.5) to sin(1), while a keeps the exact value it was stopped
    // at.
    tracker.update(0.5f);
    EXPECT_EQ(a.x, held);
    EXPECT_NE(b.x, held);
    ASSERT_EQ(tracker.curves().size(), 1u);
    EXPECT_EQ(tracker.curves()[0].target(), &b);
}

}  // namespace
