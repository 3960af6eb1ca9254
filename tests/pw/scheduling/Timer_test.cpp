/*
 * Exercises one-shot timers that are kept by id in static state and counted down by the unscaled
 * update event. start() registers an action and returns its id, and each raise() of the event is
 * one sweep that fires whatever has become due. The actions append to fired, so its contents show
 * both which timers ran and in what order. Because the state outlives a test, the fixture resets
 * it before and after each one.
 */
#include "pw/scheduling/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pw/scheduling/UnscaledUpdate.h"

namespace {

using pw::Timer;

class KeyedTimerTest : public ::testing::Test {
protected:
    // The reset also restarts the counter for generated ids, which lets more than one test expect
    // "def0". The one in TearDown matters too: actions made by note() hold a pointer to this
    // fixture and must not stay pending once it is gone.
    void SetUp() override { Timer::resetForTests(); }
    void TearDown() override { Timer::resetForTests(); }

    static void frame(float dt = 0.1f) { pw::unscaledUpdateEvent().raise(dt); }
    auto note(std::string what) {
        return [this, what] { fired.push_back(what); };
    }
    std::vector<std::string> fired;
};

TEST_F(KeyedTimerTest, FiresInTheFirstFrameThatReachesTheDelayAndOnlyOnce) {
    Timer::start(note("a"), 0.25f, "a");
    frame();
    frame();
    EXPECT_TRUE(fired.empty());
    frame();  // 0.3 s: past the delay; the rest is dropped
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
    EXPECT_EQ(Timer::pendingCount(), 0u);
}

TEST_F(KeyedTimerTest, ZeroDelayFiresInTheNextSweepNeverInsideStart) {
    Timer::start(note("now"), 0.0f);
    EXPECT_TRUE(fired.empty());
    // A frame of zero length is enough, since a timer with no time left counts as due.
    frame(0.0f);
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
}

TEST_F(KeyedTimerTest, EmptyIdsGetConsecutiveGeneratedIdsAndStayIndependent) {
    // Leaving the id out and passing an empty string mean the same: both get a generated id, so
    // neither replaces the other.
    EXPECT_EQ(Timer::start(note("x"), 0.1f), "def0");
    EXPECT_EQ(Timer::start(note("y"), 0.1f, ""), "def1");
    frame();
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(KeyedTimerTest, CallerIdThatLooksGeneratedReplacesThatTimer) {
    EXPECT_EQ(Timer::start(note("generated"), 0.1f), "def0");
    EXPECT_EQ(Timer::start(note("caller"), 0.1f, "def0"), "def0");
    EXPECT_EQ(Timer::start(note("next"), 0.1f), "def1");  // the counter is not disturbed
    frame();
    // "generated" was replaced before it could fire. Of the two left, "next" was started later and
    // so runs first.
    EXPECT_EQ(fired, (std::vector<std::string>{"next", "caller"}));
}

TEST_F(KeyedTimerTest, RestartingAPendingIdKeepsOnlyTheSecondCountedFromTheSecondCall) {
    Timer::start(note("first"), 0.2f, "intro");
    frame();  // 0.1 s into the first
    Timer::start(note("second"), 0.2f, "intro");
    frame();  // the first would fire here
    EXPECT_TRUE(fired.empty());
    // By now 0.3 s have passed since the first call but only 0.2 s since the second, which is the
    // one that counts.
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(KeyedTimerTest, TimersDueInTheSameFrameFireNewestFirst) {
    Timer::start(note("older"), 0.1f, "a");
    Timer::start(note("newer"), 0.1f, "b");
    frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"newer", "older"}));
}

TEST_F(KeyedTimerTest, TimerStartedByAnActionWaitsForTheNextSweep) {
    Timer::start(
        [this] {
            fired.push_back("outer");
            Timer::start(note("inner"), 0.0f);
        },
        0.1f);
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    // The inner timer had no delay left when it was started, but the sweep under way does not pick
    // it up. It takes another raise, even one of zero length.
    frame(0.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(KeyedTimerTest, ActionThatStopsAnOlderDueTimerKeepsItFromFiring) {
    Timer::start(note("older"), 0.1f, "older");
    // "newer" is started last, so it runs first and can stop "older" while both are due in the
    // same sweep. A stop must therefore take effect during the sweep, not after it.
    Timer::start(
        [this] {
            fired.push_back("newer");
            Timer::stop("older");
        },
        0.1f, "newer");
    frame();
    EXPECT_EQ(fired, std::vector<std::string>{"newer"});
    EXPECT_EQ(Timer::pendingCount(), 0u);
}

TEST_F(KeyedTimerTest, ActionThatRestartsItsOwnIdLeavesExactlyOnePendingTimer) {
    int runs = 0;
    // The action needs a name so that it can pass itself to start() again. It captures itself by
    // reference, so it has to outlive the frames raised below.
    std::function<void()> again = [&] {
        ++runs;
        if (runs == 1) Timer::start(again, 0.2f, "loop");
    };
    Timer::start(again, 0.1f, "loop");
    Timer::start(nullptr, 5.0f, "other");
    frame();
    EXPECT_EQ(runs, 1);
    // Removing the timer that just fired must not remove the new one its action registered under
    // the same id.
    EXPECT_EQ(Timer::pendingCount(), 2u);  // "loop" again and "other"
    // The restarted timer waits 0.2 s from the first firing, hence two more frames. "other" is
    // still far from its 5 s.
    frame();
    frame();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Timer::pendingCount(), 1u);
}

TEST_F(KeyedTimerTest, StopDropsWithoutRunningAndIgnoresUnknownIds) {
    Timer::start(note("a"), 0.1f, "a");
    Timer::stop("nobody");
    Timer::stop("a");
    frame();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Timer::pendingCount(), 0u);
}

TEST_F(KeyedTimerTest, NullActionCountsDownAndLeavesSilently) {
    Timer::start(nullptr, 0.1f, "quiet");
    frame();
    EXPECT_EQ(Timer::pendingCount(), 0u);
}

TEST_F(KeyedTimerTest, SubscribesOnceOnFirstUse) {
    // The count is compared with its earlier value, so other listeners on the event do not matter.
    // The difference of one relies on the reset in SetUp leaving the timers unsubscribed.
    const auto before = pw::unscaledUpdateEvent().count();
    Timer::stop("anything");
    Timer::start(nullptr, 1.0f);
    Timer::start(nullptr, 1.0f);
    EXPECT_EQ(pw::unscaledUpdateEvent().count(), before + 1);
}

TEST_F(KeyedTimerTest, ThrowingActionPropagatesAndNeverRunsAgain) {
    int runs = 0;
    Timer::start(
        [&] {
            ++runs;
            throw std::runtime_error("boom");
        },
        0.1f, "bad");
    // The exception passes through raise() to the caller. The timer does not survive it, so the
    // next frame neither throws nor runs the action again.
    EXPECT_THROW(frame(), std::runtime_error);
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Timer::pendingCount(), 0u);
}

// Between two matches of a tool: nothing pending runs in the next one.
TEST_F(KeyedTimerTest, ClearAllDropsPendingTimersWithoutRunningThem) {
    Timer::start(note("a"), 0.1f, "a");
    Timer::start(note("b"), 0.5f);
    Timer::ClearAll();
    EXPECT_EQ(Timer::pendingCount(), 0u);
    // One second is past both delays, so either action would show up here if it were still
    // pending.
    frame(1.0f);
    EXPECT_TRUE(fired.empty());
    Timer::start(note("c"), 0.1f, "c");  // usable again after the reset
    frame(0.2f);
    EXPECT_EQ(fired, std::vector<std::string>{"c"});
}

}  // namespace
