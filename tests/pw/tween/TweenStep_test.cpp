/*
 * Checks a single tween step on its own, driven by direct calls to update(). A step waits out its
 * delay, reads its origins, moves its properties, then runs its callback and may hold for a post
 * delay before it counts as complete. The access counters in Dot show whether a property was
 * touched at all, even when its value didn't change.
 */
#include "pw/tween/TweenStep.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "pw/tween/Ease.h"
#include "pw/tween/TweenTarget.h"

namespace {

using pw::Tween::Ease;
using pw::Tween::Prop;
using pw::Tween::TweenStep;
using tweentest::Dot;

// The step keeps pointers to the dot and the counter, so both must outlive it. With no counter the
// callback stays an empty std::function, which the step has to accept.
TweenStep linearX(Dot& dot, float duration, float to, int* calls = nullptr) {
    std::function<void()> done;
    if (calls) done = [calls] { ++*calls; };
    return TweenStep(&dot, duration, &Ease::Linear, 0, 0, done, {Prop("x", to)});
}

TEST(TweenStep, ReadsOriginsWhenItStartsNotWhenBuilt) {
    Dot dot;
    TweenStep step = linearX(dot, 1, 10);
    dot.x = 4;  // moved after filing, before the first frame
    step.update(0.5f);
    EXPECT_TRUE(step.started());
    EXPECT_FLOAT_EQ(step.properties()[0].origin(), 4);
    // Half way from 4 to 10; an origin read at construction would give 5.
    EXPECT_FLOAT_EQ(dot.x, 7);
}

TEST(TweenStep, DelayIsNotCarriedIntoTheMovement) {
    Dot dot;
    TweenStep step = linearX(dot, 1, 10);
    step.delay(0.5f);
    // Leaves 0.2 s of delay, so nothing has started yet.
    step.update(0.3f);
    EXPECT_FALSE(step.started());
    EXPECT_EQ(dot.writes, 0);
    step.update(0.3f);  // the delay reaches -0.1; the whole 0.3 s moves
    EXPECT_NEAR(step.delayLeft(), -0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(step.progress(), 0.3f);
    EXPECT_FLOAT_EQ(dot.x, 3);
}

TEST(TweenStep, LastFrameWritesTheExactDestinationAndRunsTheCallbackOnce) {
    Dot dot;
    int calls = 0;
    // The third step of 0.1 s passes the 0.25 s duration. Progress is therefore capped there, and
    // x has to equal the destination exactly, not within a tolerance.
    TweenStep step = linearX(dot, 0.25f, 1.0f / 3.0f, &calls);
    step.update(0.1f);
    step.update(0.1f);
    EXPECT_EQ(calls, 0);
    step.update(0.1f);
    EXPECT_EQ(dot.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(step.progress(), 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(step.isComplete());
    step.update(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(TweenStep, ZeroDurationNeverWritesButStillCompletes) {
    Dot dot;
    dot.x = 2;
    int calls = 0;
    TweenStep step = linearX(dot, 0, 9, &calls);
    step.update(0.1f);
    // The single read fetches the origin; with no duration there is no movement to compute, so x
    // stays at 2 instead of jumping to 9.
    EXPECT_EQ(dot.reads, 1);
    EXPECT_EQ(dot.writes, 0);
    EXPECT_EQ(dot.x, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(step.isComplete());
}

TEST(TweenStep, PostDelayRunsTheCallbackAtZeroAndFinishesBelowIt) {
    Dot dot;
    int calls = 0;
    TweenStep step = linearX(dot, 0.5f, 1, &calls);
    step.postDelay(1);
    step.update(0.5f);  // movement done; the same frame takes the hold to 0.5
    EXPECT_EQ(calls, 0);
    step.update(0.5f);  // exactly 0: callback, but still holding
    EXPECT_EQ(calls, 1);
    // Completion needs the hold to be below zero, so one more update is required, which takes it
    // to -0.5.
    EXPECT_FALSE(step.isComplete());
    step.update(0.5f);
    EXPECT_TRUE(step.isComplete());
}

TEST(TweenStep, MissingPropertyIsLoggedAndTheOthersStillRun) {
    eng::LogCapture log;
    Dot dot("Dot A");
    TweenStep step(&dot, 1, &Ease::Linear, 0, 0, nullptr, {Prop("width", 3), Prop("y", 2)});
    EXPECT_TRUE(log.contains("[PWTweenDef] (new) Can't find property 'width' on object 'Dot A'"));
    // The unknown property is left out of the list, so later updates never meet it.
    ASSERT_EQ(step.properties().size(), 1u);
    step.update(1);
    EXPECT_EQ(dot.y, 2);
}

TEST(TweenStep, WithoutAnEaseItRunsLinear) {
    eng::LogCapture log;
    Dot dot;
    TweenStep step(&dot, 1, nullptr, 0, 0, nullptr, {Prop("x", 8)});
    EXPECT_TRUE(log.contains("[PWTweenDef] (new) No ease function given, using Linear"));
    step.update(0.25f);
    EXPECT_FLOAT_EQ(dot.x, 2);
}

}  // namespace
