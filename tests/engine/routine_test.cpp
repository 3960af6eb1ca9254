/*
 * Runs coroutines on a component and checks the frame in which each await resumes. A routine runs
 * inside startRoutine up to its first suspension, and after that world.step carries it on, except
 * that completing an awaited operation resumes its waiter directly. Steps are recorded with their
 * frame number, so order and timing are compared together. Stopping, deactivating the object and
 * throwing are the ways a routine ends early.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace {

using eng::Component;
using eng::Routine;
using eng::World;

struct Host : Component {};

class Routines : public ::testing::Test {
protected:
    Routines() { host = world.createObject("host")->addComponent<Host>(); }
    World world;
    Host* host;
    std::vector<std::string> log;
    // Appends entries such as first@1, the label followed by the current frame.
    void mark(const std::string& s) {
        log.push_back(s + "@" + std::to_string(world.time().frameCount));
    }
};

TEST_F(Routines, FirstStepRunsSynchronouslyInsideStart) {
    // The closure is kept in a variable because a coroutine reads its captures from the closure
    // object each time it resumes. Calling a temporary lambda would leave them dangling after the
    // first suspension.
    auto r = [this]() -> Routine {
        mark("first");
        co_await eng::nextFrame();
        mark("second");
    };
    world.step(0.1);  // frame 1
    host->startRoutine(r());
    // No step lies between the start and this check, so the entry can come from startRoutine
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
    world.step(0.1);
    EXPECT_EQ(log.back(), "second@2");
}

struct WaitCase {
    const char* name;
    double seconds;
    double dt;
    int expectedFrame;  // frame in which the routine resumes, started in frame 1
};

class GameTimeWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(GameTimeWaits, ResumeInFirstFrameAfterTheTimeHasPassedNeverTheSameFrame) {
    const WaitCase& c = GetParam();
    int resumedAt = -1;
    auto r = [&]() -> Routine {
        co_await eng::waitSeconds(c.seconds);
        resumedAt = static_cast<int>(world.time().frameCount);
    };
    world.step(c.dt);
    host->startRoutine(r());
    // The bound turns a wait that does not resume into a failed check with -1 instead of an
    // endless loop.
    for (int i = 0; i < 100 && resumedAt < 0; ++i)
        world.step(c.dt);
    EXPECT_EQ(resumedAt, c.expectedFrame) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, GameTimeWaits,
                         ::testing::Values(WaitCase{"zero waits a frame", 0.0, 0.1, 2},
                                           WaitCase{"exact multiple", 0.3, 0.1, 4},
                                           WaitCase{"between frames", 0.25, 0.1, 4},
                                           WaitCase{"longer than a frame", 0.05, 0.1, 2},
                                           WaitCase{"sixtieths", 0.5, 1.0 / 60, 31}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in parameter
                             // names, so the spaces in the readable case names are replaced.
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(Routines, GameTimeWaitStallsAtTimeScaleZeroButRealtimeWaitGoesOn) {
    bool game = false, real = false;
    auto g = [&]() -> Routine {
        co_await eng::waitSeconds(0.1);
        game = true;
    };
    auto rt = [&]() -> Routine {
        co_await eng::waitSecondsRealtime(0.1);
        real = true;
    };
    world.setTimeScale(0);
    host->startRoutine(g());
    host->startRoutine(rt());
    // Five steps are 0.25 s of real time, well past the 0.1 s wait, while game time stands still.
    for (int i = 0; i < 5; ++i)
        world.step(0.05);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    world.setTimeScale(1);
    // The game wait still has its full 0.1 s to go, and three steps bring 0.15 s.
    for (int i = 0; i < 3; ++i)
        world.step(0.05);
    EXPECT_TRUE(game);
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    // The condition holds from the start, so the delay until frame 2 comes from the wait itself.
    bool flag = true;
    int resumed = -1;
    auto r = [&]() -> Routine {
        co_await eng::waitUntil([&] { return flag; });
        resumed = static_cast<int>(world.time().frameCount);
    };
    world.step(0.1);
    host->startRoutine(r());
    EXPECT_EQ(resumed, -1);
    world.step(0.1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(Routines, AwaitingAChildRoutineResumesRightAfterItEnds) {
    auto child = [&]() -> Routine {
        mark("child-start");
        co_await eng::nextFrame();
        mark("child-end");
    };
    auto parent = [&]() -> Routine {
        mark("parent-start");
        // The child starts inside the await, in the parent's frame. When it ends in frame 2 the
        // parent goes on in that same frame, so nesting routines costs no extra frame.
        co_await child();
        mark("parent-after");
    };
    world.step(0.1);
    host->startRoutine(parent());
    world.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start@1", "child-start@1", "child-end@2",
                                             "parent-after@2"}));
}

TEST_F(Routines, ChildThatEndsSynchronouslyDoesNotSuspendTheParent) {
    auto child = [&]() -> Routine {
        mark("child");
        // Makes the lambda a coroutine; with no co_ keyword in its body it would be a plain
        // function that returns no Routine.
        co_return;
    };
    auto parent = [&]() -> Routine {
        co_await child();
        mark("parent");
    };
    host->startRoutine(parent());
    // Both entries are there without a single step, because a child that has already finished
    // leaves the parent nothing to wait for.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routines, AwaitingAHandleAndAnAsyncOperation) {
    auto op = std::make_shared<eng::AsyncOperation>();
    auto waiter = [&](eng::RoutineHandle h) -> Routine {
        co_await h;
        mark("after-handle");
        co_await op;
        mark("after-op");
    };
    auto worker = [&]() -> Routine { co_await eng::waitSeconds(0.15); };
    world.step(0.1);
    auto h = host->startRoutine(worker());
    host->startRoutine(waiter(h));
    // The worker started in frame 1 and needs 0.15 s, so two steps of 0.1 s end it in frame 3, and
    // its waiter resumes in that frame.
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"after-handle@3"}));
    // Resumes the waiter inside this call: the entry is present, still with frame 3, before
    // another step.
    op->complete();
    EXPECT_EQ(log.back(), "after-op@3");
}

TEST_F(Routines, StopOneStopAllAndStopFromInside) {
    int a = 0, b = 0;
    auto counter = [&](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await eng::nextFrame();
        }
    };
    // Each counter adds one when started and one per step. The first is stopped after one step and
    // stays at 2; the second runs through two steps and reaches 3.
    auto ha = host->startRoutine(counter(a));
    host->startRoutine(counter(b));
    world.step(0.1);
    host->stopRoutine(ha);
    world.step(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->stopAllRoutines();
    world.step(0.1);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(world.routineCount(), 0u);

    int after = 0;
    auto selfStop = [&]() -> Routine {
        // The routine stops itself while it is still running its first part inside startRoutine.
        // Its body goes on to the next await, but must not be resumed from there.
        host->stopAllRoutines();
        co_await eng::nextFrame();
        ++after;
    };
    host->startRoutine(selfStop());
    world.step(0.1);
    EXPECT_EQ(after, 0);
}

TEST_F(Routines, InactiveObjectStartsNoRoutineAndDeactivationStopsThem) {
    int n = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            ++n;
            co_await eng::nextFrame();
        }
    };
    host->startRoutine(counter());
    host->gameObject().setActive(false);
    // The count of 1 comes from the start. The step adds nothing, as deactivation has already
    // ended the routine.
    world.step(0.1);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(host->startRoutine(counter()));
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndEnds) {
    eng::LogCapture capture;
    auto bad = []() -> Routine {
        // Moves the throw out of startRoutine and into a later step, where the exception must be
        // caught so that it does not escape from world.step.
        co_await eng::nextFrame();
        throw std::runtime_error("boom");
    };
    auto h = host->startRoutine(bad());
    world.step(0.1);
    // One more step shows that the world keeps running after the failure.
    world.step(0.1);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(capture.contains("Routine failed: boom"));
}

}  // namespace
