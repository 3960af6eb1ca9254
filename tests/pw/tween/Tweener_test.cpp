/*
 * Checks how the tweener schedules steps. Steps filed with tween() are kept per target and, within
 * a target, per named thread; a new step either replaces its thread's steps or queues behind them.
 * Each update() advances the front step of each thread, and a target is forgotten once nothing is
 * left for it. The tests read progress from the dot's values and the order of completion from the
 * tags collected in done.
 */
#include "pw/tween/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pw/tween/Ease.h"
#include "pw/tween/TweenTarget.h"

namespace {

using pw::Tween::Ease;
using pw::Tween::Info;
using pw::Tween::Prop;
using pw::Tween::Tweener;
using tweentest::Dot;

class TweenerTest : public ::testing::Test {
protected:
    // Linear, so values read straight off the elapsed time.
    std::shared_ptr<pw::Tween::TweenStep> move(Dot& dot, const char* prop, float to, float duration,
                                               bool overwrite = true, std::string thread = "",
                                               std::string tag = "") {
        Info info(&dot, duration, &Ease::Linear);
        info.overwrite = overwrite;
        // Steps filed with an empty name share one thread, which is why they can replace or follow
        // each other.
        info.thread = std::move(thread);
        // Without a tag there is no callback, so done lists only the steps a test wants to follow.
        // The tag is captured by copy because the callback runs long after this call returns.
        if (!tag.empty()) info.complete = [this, tag] { done.push_back(tag); };
        return tweener.tween(info, {Prop(prop, to)});
    }

    Tweener tweener;
    std::vector<std::string> done;
};

TEST_F(TweenerTest, StepsEachFrameAndDropsTheTargetWhenItsLastStepEnds) {
    Dot dot;
    move(dot, "x", 1, 1, true, "", "a");
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (float value : expected) {
        EXPECT_TRUE(tweener.hasTween(&dot));
        tweener.update(0.25f);
        EXPECT_FLOAT_EQ(dot.x, value);
    }
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_FALSE(tweener.hasTween(&dot));  // the same update removed the tracker
}

TEST_F(TweenerTest, OverwriteCutsTheRunningStepWithoutItsCallback) {
    Dot dot;
    move(dot, "x", 1, 1, true, "", "first");
    tweener.update(0.5f);
    move(dot, "x", 0, 1, true, "", "second");
    tweener.update(0.5f);  // from 0.5, half way back to 0
    EXPECT_FLOAT_EQ(dot.x, 0.25f);
    tweener.update(0.5f);
    // The step that was cut never reports completion, so anything waiting on its callback would
    // wait for ever.
    EXPECT_EQ(done, std::vector<std::string>{"second"});
}

TEST_F(TweenerTest, QueuedStepStartsInTheFrameThePreviousEndsFromItsEndValue) {
    Dot dot;
    move(dot, "x", 1, 0.5f, true, "", "first");
    move(dot, "x", 3, 0.5f, false, "", "second");
    tweener.update(0.25f);
    EXPECT_FLOAT_EQ(dot.x, 0.5f);
    tweener.update(0.25f);  // first ends; second gets the same 0.25 s from x = 1
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    // Half way from 1 to 3. As the frame that ends one step counts in full for the next, two steps
    // of 0.5 s are done after 0.75 s.
    EXPECT_FLOAT_EQ(dot.x, 2.0f);
    tweener.update(0.25f);
    EXPECT_FLOAT_EQ(dot.x, 3.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenerTest, ThreadsOfOneTargetRunSideBySideAndStopApart) {
    Dot dot;
    move(dot, "x", 1, 1, true, "move-x");
    // Overwriting applies within one thread only, so this doesn't cut the x movement.
    move(dot, "y", 1, 1, true, "move-y", "y");
    tweener.update(0.5f);
    EXPECT_FLOAT_EQ(dot.x, 0.5f);
    EXPECT_FLOAT_EQ(dot.y, 0.5f);
    tweener.stopThread(&dot, "move-y");
    tweener.update(0.5f);
    EXPECT_FLOAT_EQ(dot.x, 1.0f);
    EXPECT_FLOAT_EQ(dot.y, 0.5f);
    // Stopping a thread leaves y where it was and doesn't run the callback.
    EXPECT_TRUE(done.empty());
}

TEST_F(TweenerTest, PostDelayHoldsTheNextStepUntilItFallsBelowZero) {
    Dot dot;
    // The returned step can still be adjusted, since it first runs at the next update. Its hold
    // goes from 1 to 0.5, then 0, then -0.25, and the queued step starts only in that last frame.
    move(dot, "x", 1, 0.5f, true, "", "held")->postDelay(1);
    move(dot, "x", 2, 0.5f, false);
    tweener.update(0.5f);
    tweener.update(0.5f);  // hold reaches exactly 0: callback now, next step not yet
    EXPECT_EQ(done, std::vector<std::string>{"held"});
    EXPECT_FLOAT_EQ(dot.x, 1.0f);
    tweener.update(0.25f);  // below 0: the next step starts in this frame
    EXPECT_FLOAT_EQ(dot.x, 1.5f);
}

TEST_F(TweenerTest, ChainedSettersAdjustTheStepBeforeItRuns) {
    Dot dot;
    // The setters return the step itself, so they can be chained. Unlike a post delay, a start
    // delay is over as soon as it reaches exactly 0, so the second update already moves x.
    move(dot, "x", 1, 1)->delay(0.5f).ease(&Ease::In).onComplete([this] { done.push_back("c"); });
    tweener.update(0.25f);
    EXPECT_EQ(dot.x, 0.0f);
    tweener.update(0.25f);  // delay over; quadratic at 0.25 s of 1 s
    EXPECT_FLOAT_EQ(dot.x, 0.0625f);
    tweener.update(1);
    EXPECT_EQ(done, std::vector<std::string>{"c"});
}

TEST_F(TweenerTest, StopDropsEveryThreadAndTheTrackerGoesAtTheNextUpdate) {
    Dot dot, other;
    tweener.stop(&dot);  // nothing tracked: nothing happens
    move(dot, "x", 1, 1, true, "a", "a");
    move(dot, "y", 1, 1, true, "b", "b");
    move(other, "x", 1, 1, true, "", "other");
    tweener.stop(&dot);
    // The tracker is empty but still registered, so hasTween stays true until an update clears it
    // away.
    EXPECT_TRUE(tweener.hasTween(&dot));
    tweener.update(1);
    EXPECT_FALSE(tweener.hasTween(&dot));
    // No update ran between filing and stopping, so the steps never wrote anything.
    EXPECT_EQ(dot.writes, 0);
    EXPECT_EQ(done, std::vector<std::string>{"other"});
}

TEST_F(TweenerTest, StopAllTweensDropsEveryTargetAtOnce) {
    Dot a, b;
    move(a, "x", 1, 1, true, "", "a");
    move(b, "x", 1, 1, true, "", "b");
    tweener.stopAllTweens();
    // Unlike stop() for a single target, this forgets the targets at once, with no update needed.
    EXPECT_FALSE(tweener.hasTween(&a));
    EXPECT_FALSE(tweener.hasTween(&b));
    tweener.update(1);
    EXPECT_TRUE(done.empty());
}

TEST_F(TweenerTest, CallbacksMayFileAndStopTweensOfTheirOwnThread) {
    Dot dot;
    Info info(&dot, 0.5f, &Ease::Linear);
    // Changing the thread from inside its own callback must not disturb the update that is still
    // working on it.
    info.complete = [&] {
        // Replaces the thread whose step is finishing right now.
        tweener.tween(Info(&dot, 0.5f, &Ease::Linear), {Prop("x", 0)});
    };
    tweener.tween(info, {Prop("x", 1)});
    move(dot, "y", 1, 0.5f, false);  // queued behind; the replacement drops it
    tweener.update(0.5f);
    // The replacement doesn't get the rest of this frame, unlike a queued step; otherwise x would
    // already be on its way back to 0.
    EXPECT_FLOAT_EQ(dot.x, 1.0f);
    tweener.update(0.25f);  // the replacement runs from the next frame
    EXPECT_FLOAT_EQ(dot.x, 0.5f);
    tweener.update(0.25f);
    EXPECT_FLOAT_EQ(dot.x, 0.0f);
    // The queued y step was dropped before it could start.
    EXPECT_EQ(dot.y, 0.0f);
    EXPECT_FALSE(tweener.hasTween(&dot));

    // Second half of the test: the callback stops its own target instead of filing a new step.
    info.complete = [&] { tweener.stop(&dot); };
    tweener.tween(info, {Prop("x", 1)});
    move(dot, "x", 5, 0.5f, false);
    tweener.update(0.5f);  // the stop also drops the queued step
    tweener.update(0.5f);
    // Had the queued step survived, x would have moved on towards 5.
    EXPECT_FLOAT_EQ(dot.x, 1.0f);
    EXPECT_FALSE(tweener.hasTween(&dot));
}

}  // namespace
