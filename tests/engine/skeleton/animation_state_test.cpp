/*
 * Drives eng::AnimationState update by update over small skeleton data built from JSON, and checks
 * which callbacks it raises, on which update and in what order. The fixture subscribes to the
 * start, complete, end and event signals, and step() runs one update and hands back just the lines
 * logged during it. Calls such as setAnimation log as well, and those lines stay in the log until
 * step() or the test clears it. A parameterised suite instead runs two states side by side and
 * demands equal reports and track times.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using eng::AnimationState;
using eng::TrackEntry;

// The tests lean on exact times here: "d05" has an event at its very end, "loop05" has one at time
// 0, and "d025", "d03", "d10" and "d14" have no events at all. Moving an event or a duration
// shifts the update numbers expected below.
constexpr const char* kJson = R"({
  "events": [{"name": "hit", "int": 3}, {"name": "last"}, {"name": "beat"}, {"name": "tick"}],
  "animations": [
    {"name": "d05", "duration": 0.5,
     "events": [{"name": "hit", "time": 0.2}, {"name": "last", "time": 0.5}]},
    {"name": "d025", "duration": 0.25},
    {"name": "d03", "duration": 0.3},
    {"name": "d10", "duration": 1.0},
    {"name": "d14", "duration": 1.4},
    {"name": "loop05", "duration": 0.5,
     "events": [{"name": "beat", "time": 0}, {"name": "tick", "time": 0.25}]},
    {"name": "loop04", "duration": 0.4, "events": [{"name": "tick", "time": 0.1}]}
  ]
})";

// Records every callback of the state as "kind:animation[:event]".
class AnimationStateTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so tracks, listeners and the time scale don't
    // carry over from one test to the next.
    AnimationState state{eng::SkeletonData::fromJson(kJson, "anim").data};
    std::vector<std::string> log;

    void SetUp() override {
        auto note = [this](const char* kind) {
            // The inner parentheses make a std::string first; kind + ":" alone would try to add
            // two pointers and not compile.
            return [this, kind](TrackEntry& e) { log.push_back(kind + (":" + e.animationName())); };
        };
        state.onStart.add(note("start"));
        state.onComplete.add(note("complete"));
        state.onEnd.add(note("end"));
        state.onEvent.add([this](TrackEntry& e, const eng::AnimationEvent& ev) {
            log.push_back("event:" + e.animationName() + ":" + ev.name);
        });
    }

    // Runs one update and returns the callbacks it raised.
    std::vector<std::string> step(float dt) {
        // Drops whatever was logged since the last step, such as the "start" line of a
        // setAnimation call, so the result holds this update's callbacks alone.
        log.clear();
        state.update(dt);
        return log;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(AnimationStateTest, CompletesOnTheUpdateThatReachesTheDuration) {
    struct Case {
        const char* animation;
        float step;
        // Counted from 1: the update on which isComplete() first turns true and onComplete fires.
        int completesOn;
    };
    // The steps land on the duration, overshoot it or fall a hair short. 0.2f over 0.5 s gives
    // 0.2, 0.4, 0.6, so update 3 completes. 0.7f is slightly below 0.7, so two steps make about
    // 1.39999998, which must still count as reaching 1.4.
    const Case cases[] = {
        {"d05", 0.05f, 10}, {"d05", 1 / 60.0f, 30}, {"d05", 0.2f, 3},       {"d03", 0.1f, 3},
        {"d14", 0.7f, 2},   {"d10", 0.1f, 10},      {"d10", 1 / 30.0f, 30}, {"d025", 0.3f, 1},
    };
    for (const Case& c : cases) {
        TrackEntry* e = state.setAnimation(0, c.animation, false);
        ASSERT_NE(e, nullptr);
        int completions = 0, firstOn = 0;
        e->onComplete.add([&](TrackEntry&) { ++completions; });
        // Five updates past the expected one show that a one-shot stays complete and doesn't
        // report completion a second time.
        for (int i = 1; i <= c.completesOn + 5; ++i) {
            state.update(c.step);
            if (completions > 0 && firstOn == 0) firstOn = i;
            EXPECT_EQ(e->isComplete(), i >= c.completesOn) << c.animation << " step " << c.step;
        }
        EXPECT_EQ(firstOn, c.completesOn) << c.animation << " step " << c.step;
        EXPECT_EQ(completions, 1) << c.animation;
    }
}

TEST_F(AnimationStateTest, EventsFireOncePerCrossingIncludingExactHits) {
    TrackEntry* e = state.setAnimation(0, "d05", false);
    int hitPayload = 0;
    e->onEvent.add([&](TrackEntry&, const eng::AnimationEvent& ev) {
        if (ev.name == "hit") hitPayload = ev.intValue;
    });
    for (int i = 1; i <= 20; ++i) {
        Lines got = step(0.05f);
        if (i == 4) {
            // Four steps of 0.05 make 0.2, the time of "hit"; an event lying exactly on the new
            // track time belongs to this update and not to the next.
            EXPECT_EQ(got, (Lines{"event:d05:hit"}));
        } else if (i == 10) {
            // "last" shares its time, 0.5, with the end of the animation, and events are reported
            // before the completion.
            EXPECT_EQ(got, (Lines{"event:d05:last", "complete:d05"}));
        } else {
            // The message after << is evaluated only when the check fails, so front() is reached
            // only when got has an element.
            EXPECT_TRUE(got.empty()) << "update " << i << ": " << got.front();
        }
    }
    // The animation's event gives no "int" of its own, so the 3 comes from the definition in the
    // top-level "events" list.
    EXPECT_EQ(hitPayload, 3);
}

TEST_F(AnimationStateTest, LoopCompletesAndReplaysEventsEveryCycle) {
    state.setAnimation(0, "loop05", true);
    // An event at time 0 fires in the first update after the start, although the track has already
    // moved to 0.05.
    EXPECT_EQ(step(0.05f), (Lines{"event:loop05:beat"}));
    for (int i = 2; i <= 30; ++i) {
        Lines got = step(0.05f);
        if (i % 10 == 0) {
            // The next cycle's time 0 is the same instant as this cycle's end.
            EXPECT_EQ(got, (Lines{"complete:loop05", "event:loop05:beat"})) << i;
        } else if (i % 10 == 5) {
            // "tick" is at 0.25 in each 0.5 s cycle, so it falls on updates 5, 15 and 25, at track
            // times 0.25, 0.75 and 1.25.
            EXPECT_EQ(got, (Lines{"event:loop05:tick"})) << i;
        } else {
            EXPECT_TRUE(got.empty()) << i;
        }
    }
    // For a looping entry isComplete() means that at least one cycle has ended; the entry goes on
    // playing.
    EXPECT_TRUE(state.getCurrent(0)->isComplete());
}

// An event-free loop reports only its cycle ends, however the frames fall;
// a finished one-shot made looping completes again.
TEST_F(AnimationStateTest, EventFreeLoopCompletesOncePerCycleAndLoopCanBeTurnedOn) {
    TrackEntry* entry = state.setAnimation(0, "d025", true);
    int completes = 0;
    for (int i = 0; i < 100; ++i)
        for (const std::string& line : step(0.03f))
            completes += line == "complete:d025";
    // 0.03f is just under 0.03, so a hundred steps add up to about 2.99999993. The twelfth cycle
    // end, at 3.0, must be counted all the same.
    EXPECT_EQ(completes, 12) << "3 s over 0.25 s cycles";
    EXPECT_NEAR(entry->trackTime(), 3.0, 1e-4);

    TrackEntry* once = state.setAnimation(0, "d03", false);
    auto completesIn = [&](float dt) {
        int n = 0;
        for (const std::string& line : step(dt))
            n += line == "complete:d03";
        return n;
    };
    EXPECT_EQ(completesIn(0.4f), 1);
    EXPECT_EQ(completesIn(0.4f), 0);
    // The track time is about 0.8 here, past the cycle ends at 0.3 and 0.6. The one at 0.6 went by
    // while the entry was a one-shot and isn't reported afterwards; only the end at 0.9 is.
    once->setLoop(true);
    EXPECT_EQ(completesIn(0.2f), 1) << "1.0 s crosses the cycle end at 0.9 s";
}

TEST_F(AnimationStateTest, OneLongStepOverALoopFiresEachCycleInOrder) {
    state.setAnimation(0, "loop05", true);
    // 1.2 s covers two full cycles and 0.2 s of a third. The last "beat" is the one at 1.0; the
    // next "tick" would come at 1.25, so it isn't reported, and the time within the animation is
    // 1.2 - 1.0 = 0.2.
    EXPECT_EQ(step(1.2f), (Lines{"event:loop05:beat", "event:loop05:tick", "complete:loop05",
                                 "event:loop05:beat", "event:loop05:tick", "complete:loop05",
                                 "event:loop05:beat"}));
    EXPECT_NEAR(state.getCurrent(0)->animationTime(), 0.2, 1e-6);
}

TEST_F(AnimationStateTest, QueuedEntryStartsWhenThePreviousCompletesWithTheLeftover) {
    state.setAnimation(0, "d05", false);
    TrackEntry* next = state.addAnimation(0, "d10", false, 0);
    ASSERT_NE(next, nullptr);
    // A delay of 0 asks for the end of the previous entry, and delay() returns the resolved time,
    // here the 0.5 s duration of "d05".
    EXPECT_DOUBLE_EQ(next->delay(), 0.5);
    step(0.2f);
    step(0.2f);
    // The third step takes "d05" to 0.6. It reports its last event and its completion before it
    // ends, then "d10" starts with the 0.1 s that ran past the switch, so no time is lost between
    // entries.
    EXPECT_EQ(step(0.2f), (Lines{"event:d05:last", "complete:d05", "end:d05", "start:d10"}));
    ASSERT_EQ(state.getCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1, 1e-6);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(step(0.2f).empty());
    EXPECT_EQ(step(0.2f), (Lines{"complete:d10"}));  // 0.1 carried + 5 * 0.2 = 1.1
}

TEST_F(AnimationStateTest, QueuedEntrySwitchesOnTheExactBoundaryUpdate) {
    state.setAnimation(0, "d05", false);
    state.addAnimation(0, "d025", false, 0);
    for (int i = 1; i <= 9; ++i)
        step(0.05f);
    // Nine steps make 0.45, short of the switch at 0.5. The tenth reaches it exactly, so the
    // queued entry takes over in that same update with nothing carried over.
    EXPECT_EQ(state.getCurrent(0)->animationName(), "d05");
    step(0.05f);
    EXPECT_EQ(state.getCurrent(0)->animationName(), "d025");
    EXPECT_NEAR(state.getCurrent(0)->trackTime(), 0.0, 1e-6);
}

TEST_F(AnimationStateTest, QueueDelayFollowsThePreviousEntry) {
    struct Case {
        const char* previous;
        bool loop;
        float playedFirst;
        // Above 0 it is the start time itself; at 0 or below it is an offset from the end of the
        // previous entry.
        float delay;
        double startsAt;  // in the previous entry's track time
    };
    // For a one-shot the end is its duration, or its present track time if that is later: 0.7 s
    // played gives 0.7. For a loop it is the end of the running cycle: at 0.6 into "loop05" that
    // is 1.0, and -0.25 brings it to 0.75.
    const Case cases[] = {
        {"d05", false, 0, 0, 0.5},      {"d05", false, 0, -0.1f, 0.4},
        {"d05", false, 0, 0.3f, 0.3},   {"d05", false, 0.7f, 0, 0.7},
        {"loop05", true, 0.6f, 0, 1.0}, {"loop05", true, 0.6f, -0.25f, 0.75},
    };
    for (const Case& c : cases) {
        state.setAnimation(0, c.previous, c.loop);
        if (c.playedFirst > 0) state.update(c.playedFirst);
        TrackEntry* next = state.addAnimation(0, "d10", false, c.delay);
        EXPECT_NEAR(next->delay(), c.startsAt, 1e-6) << c.previous << " " << c.delay;
    }
    // Queued after a queued entry: after the whole of that one.
    state.setAnimation(0, "d05", false);
    state.addAnimation(0, "d025", false, 0);
    // The delay counts in the track time of "d025", the entry just before it, so it is 0.25 and
    // not 0.5 + 0.25.
    EXPECT_NEAR(state.addAnimation(0, "d10", false, 0)->delay(), 0.25, 1e-9);
}

TEST_F(AnimationStateTest, DelayedStartOnAnEmptyTrackHoldsItsTime) {
    TrackEntry* e = state.addAnimation(0, "d05", false, 0.2f);
    // With nothing to wait for, the entry becomes current and raises "start" inside addAnimation,
    // before any update; the delay only holds back its time.
    EXPECT_EQ(log, (Lines{"start:d05"}));
    step(0.1f);
    step(0.1f);
    // The first two steps use up the 0.2 s delay completely, so the time is still exactly 0; the
    // third step is the first to move it.
    EXPECT_EQ(e->trackTime(), 0.0);
    step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.1, 1e-6);
}

TEST_F(AnimationStateTest, SetAnimationEndsTheCurrentAndDropsTheQueue) {
    state.setAnimation(0, "d05", false);
    state.addAnimation(0, "d10", false, 0);
    log.clear();
    TrackEntry* e = state.setAnimation(0, "d03", false);
    // The queued "d10" never started, so it is dropped without an "end" line.
    EXPECT_EQ(log, (Lines{"end:d05", "start:d03"}));
    EXPECT_EQ(e->next(), nullptr);
    for (int i = 0; i < 10; ++i)
        step(0.1f);
    // A full second runs well past the point where "d10" would have taken over, and the finished
    // one-shot stays current because nothing replaces it.
    EXPECT_EQ(state.getCurrent(0), e);

    eng::LogCapture capture;
    // A refused call returns null, logs why and leaves the track as it was: e is still current
    // after both.
    EXPECT_EQ(state.setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.addAnimation(-1, "d05", true, 0), nullptr);
    EXPECT_EQ(state.getCurrent(0), e);
    EXPECT_TRUE(capture.contains("[AnimationState] Animation not found: nope (skeleton anim)"));
    EXPECT_TRUE(capture.contains("[AnimationState] Bad track index -1"));
}

TEST_F(AnimationStateTest, EmptyAnimationCompletesThenLeavesTheTrackEmpty) {
    state.setAnimation(0, "d05", false);
    log.clear();
    TrackEntry* empty = state.setEmptyAnimation(0);
    EXPECT_TRUE(empty->isEmptyAnimation());
    EXPECT_EQ(log, (Lines{"end:d05", "start:<empty>"}));
    // The empty entry completes and ends in a single update. With nothing queued behind it the
    // track becomes vacant, unlike after a normal one-shot, which stays on.
    EXPECT_EQ(step(0.01f), (Lines{"complete:<empty>", "end:<empty>"}));
    EXPECT_EQ(state.getCurrent(0), nullptr);

    state.setEmptyAnimation(1);
    TrackEntry* next = state.addAnimation(1, "d05", false, 0);
    step(0.01f);
    EXPECT_EQ(state.getCurrent(1), next);
    // The empty entry takes no time, so its successor gets the whole 0.01 s step.
    EXPECT_NEAR(next->trackTime(), 0.01, 1e-6);
}

TEST_F(AnimationStateTest, ClearingTracksEndsTheirEntries) {
    state.setAnimation(0, "d05", false);
    state.setAnimation(2, "loop05", true);
    log.clear();
    state.clearTrack(2);
    // Track 1 was never filled and track 40 lies beyond those in use; clearing either does nothing
    // and logs nothing.
    state.clearTrack(1);
    state.clearTrack(40);
    EXPECT_EQ(log, (Lines{"end:loop05"}));
    state.clearTracks();
    // The log isn't cleared in between, so this also shows that clearTracks() doesn't end "loop05"
    // a second time.
    EXPECT_EQ(log, (Lines{"end:loop05", "end:d05"}));
    EXPECT_EQ(state.getCurrent(0), nullptr);
    EXPECT_TRUE(step(1.0f).empty());
}

TEST_F(AnimationStateTest, TimeScalesStretchTheTrackTime) {
    struct Case {
        float stateScale;
        float entryScale;
        int completesOn;  // with steps of 0.05 over d05; 0: never
    };
    // The two scales multiply: 0.5 * 1 moves the track 0.025 per update, so 0.5 s takes 20
    // updates, while 1 * 2 moves it 0.1 and takes 5. If either is 0 the time stands still.
    const Case cases[] = {{0.5f, 1, 20}, {1, 2, 5}, {2, 0.5f, 10}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        state.setTimeScale(c.stateScale);
        TrackEntry* e = state.setAnimation(0, "d05", false);
        e->setTimeScale(c.entryScale);
        int on = 0;
        for (int i = 1; i <= 40 && on == 0; ++i) {
            state.update(0.05f);
            if (e->isComplete()) on = i;
        }
        EXPECT_EQ(on, c.completesOn) << c.stateScale << " x " << c.entryScale;
    }
}

TEST_F(AnimationStateTest, CallbacksMayStartTheNextAnimation) {
    state.setAnimation(0, "d025", false);
    state.onComplete.add([this](TrackEntry& e) {
        // The name check keeps the later completion of "d05" from starting it over again.
        if (e.animationName() == "d025") state.setAnimation(0, "d05", false);
    });
    // The listener replaces the entry while its completion is still being reported. The fixture's
    // own listener was added first, so "complete" is logged before the "end" and "start" that
    // setAnimation raises from inside the callback.
    EXPECT_EQ(step(0.25f), (Lines{"complete:d025", "end:d025", "start:d05"}));
    EXPECT_EQ(state.getCurrent(0)->animationName(), "d05");
    EXPECT_EQ(state.getCurrent(0)->trackTime(), 0.0);
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeTheStateListeners) {
    TrackEntry* e = state.setAnimation(0, "d025", false);
    e->onComplete.add([this](TrackEntry&) { log.push_back("entry"); });
    EXPECT_EQ(step(0.3f), (Lines{"entry", "complete:d025"}));
}

TEST_F(AnimationStateTest, BadFrameTimesCountAsZero) {
    TrackEntry* e = state.setAnimation(0, "d05", false);
    state.update(-1);
    // If NaN were added to the track time, every later sum would be NaN too and the entry could
    // never complete.
    state.update(NAN);
    EXPECT_EQ(e->trackTime(), 0.0);
}

// Between two reports a track only moves its time. Whatever it skips on
// those frames, a track must report on the same frames, with the same
// track times to the bit, as one made to look at every frame (setting its
// loop flag again each frame makes it do so).
struct QuietCase {
    const char* animation;
    bool loop;
    float entryScale;
    // Passed to update() as it is; multiplied by entryScale it is how far the track moves per
    // frame, such as 2.5 * 0.45 = 1.125 s.
    float dt;
};

class AnimationStateQuietTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(AnimationStateQuietTest, ReportsOnTheSameFramesAsAStepThatLooksEveryFrame) {
    const QuietCase c = GetParam();
    auto data = eng::SkeletonData::fromJson(kJson, "anim").data;
    AnimationState quick(data), full(data);
    std::vector<std::string> quickLog, fullLog;
    auto listen = [](AnimationState& s, std::vector<std::string>& log) {
        s.onComplete.add([&log](TrackEntry&) { log.push_back("complete"); });
        s.onEvent.add(
            [&log](TrackEntry&, const eng::AnimationEvent& ev) { log.push_back(ev.name); });
    };
    listen(quick, quickLog);
    listen(full, fullLog);
    TrackEntry* q = quick.setAnimation(0, c.animation, c.loop);
    TrackEntry* f = full.setAnimation(0, c.animation, c.loop);
    q->setTimeScale(c.entryScale);
    f->setTimeScale(c.entryScale);
    int reports = 0;
    for (int frame = 0; frame < 400; ++frame) {
        quickLog.clear();
        fullLog.clear();
        // Has to come before the update in each frame. The value doesn't change, so the call
        // affects how full steps and not what it plays.
        f->setLoop(c.loop);
        quick.update(c.dt);
        full.update(c.dt);
        ASSERT_EQ(quickLog, fullLog) << "frame " << frame;
        // Compared with EXPECT_EQ's exact equality and not a tolerance, because a different order
        // of additions would already show up in the last bits.
        ASSERT_EQ(q->trackTime(), f->trackTime()) << "frame " << frame;
        reports += static_cast<int>(quickLog.size());
    }
    // Two logs that stay empty would also be equal, so at least one report is required for the
    // comparison to mean something.
    EXPECT_GT(reports, 0);
}

// Some frame times land on cycle ends, as 0.05 does on 0.5 s, and others fall between them, as
// 0.37 does. The "loop04" case at 2.5 * 0.45 s passes more than two 0.4 s cycles in one frame.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, AnimationStateQuietTest,
    ::testing::Values(QuietCase{"loop05", true, 1, 1.0f / 15},
                      QuietCase{"loop05", true, 1, 1.0f / 60}, QuietCase{"loop05", true, 1, 0.05f},
                      QuietCase{"loop05", true, 1.3f, 1.0f / 30},
                      QuietCase{"loop05", true, 1, 0.37f}, QuietCase{"d05", true, 1, 1.0f / 15},
                      QuietCase{"d05", true, 0.7f, 0.1f}, QuietCase{"d05", false, 1, 1.0f / 60},
                      QuietCase{"d05", false, 1, 0.05f}, QuietCase{"loop05", false, 1, 1.0f / 15},
                      QuietCase{"loop04", true, 1, 1.0f / 15},
                      QuietCase{"loop04", true, 1, 1.0f / 60},
                      QuietCase{"loop04", true, 2.5f, 0.45f}, QuietCase{"d10", false, 1, 1.0f / 15},
                      QuietCase{"d03", false, 0.9f, 1.0f / 60}, QuietCase{"d14", true, 1, 0.1f}));

TEST(AnimationState, WithoutDataPlaysNothing) {
    // Created before the state so that it also catches a message logged by the constructor.
    eng::LogCapture capture;
    AnimationState state(nullptr);
    EXPECT_EQ(state.setAnimation(0, "idle", true), nullptr);
    EXPECT_TRUE(capture.contains("[AnimationState] No skeleton data; no animation will play"));
}

}  // namespace
