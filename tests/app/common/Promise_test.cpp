/*
 * Pins down when promise callbacks run, in what order, and how long a promise lives. The plain
 * promise is resolved by direct calls or by a routine in a stepped world, the async one by
 * completing an operation by hand. Callbacks record steps or count runs, and weak pointers show
 * when the last holder has let go.
 */
#include "app/common/Promise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace {

using app::AsyncPromise;
using app::Promise;
using Steps = std::vector<std::string>;

// Runs a function in its update step, once.
class PromiseOnUpdate : public eng::Component {
public:
    std::function<void()> fn;
    void update() override {
        // The member is emptied before the call, so the function runs once and may itself assign a
        // new one for a later update.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

TEST(PromiseTest, ResolveRunsEveryCallbackSoFarInOrderEachTime) {
    Steps steps;
    auto p = Promise::create();
    p->Then([&] { steps.push_back("a"); }).Then([&] { steps.push_back("b"); });
    p->Resolve();
    EXPECT_EQ(steps, (Steps{"a", "b"}));
    p->Resolve();
    EXPECT_EQ(steps, (Steps{"a", "b", "a", "b"}));
}

TEST(PromiseTest, CallbackAddedAfterOrDuringAResolveWaitsForTheNext) {
    Steps steps;
    auto p = Promise::create();
    p->Then([&] {
        steps.push_back("first");
        // Appending to the list while it is being run must neither disturb the current pass nor
        // join it. The new callback then comes before "late" in the second pass, because it was
        // added first.
        p->Then([&] { steps.push_back("added while resolving"); });
    });
    p->Resolve();
    p->Then([&] { steps.push_back("late"); });
    EXPECT_EQ(steps, (Steps{"first"}));
    p->Resolve();
    EXPECT_EQ(steps, (Steps{"first", "first", "added while resolving", "late"}));
}

TEST(PromiseTest, BeforeCallbacksRunOnlyOnBegin) {
    Steps steps;
    auto p = Promise::create();
    p->Before([&] { steps.push_back("before"); }).Then([&] { steps.push_back("then"); });
    p->Resolve();
    p->Begin();
    EXPECT_EQ(steps, (Steps{"then", "before"}));
}

TEST(PromiseTest, CallbackMayDropTheLastHolder) {
    int runs = 0;
    auto p = Promise::create();
    // The first callback releases the last outside reference while Resolve is still running; the
    // promise and its remaining callbacks must survive until the pass ends.
    p->Then([&] { p.reset(); }).Then([&] { ++runs; });
    p->Resolve();
    EXPECT_EQ(runs, 1);
}

TEST(PromiseTest, ResolveNextFrameRunsAfterTheFrameIsDrawn) {
    eng::World world;
    Steps steps;
    world.drawHook = [&] { steps.push_back("draw"); };
    auto* caller = world.createObject("Caller")->addComponent<PromiseOnUpdate>();
    world.step(1.0 / 60);  // the caller's start
    caller->fn = [&] {
        auto p = Promise::create();
        p->Then([&] { steps.push_back("resolved"); });
        caller->startRoutine(p->ResolveNextFrame());  // the routine keeps p alive
        steps.push_back("asked");
    };
    world.step(1.0 / 60);
    // The first "draw" belongs to the frame that started the caller. The other three steps fall in
    // one frame: update asks, the frame is drawn, then the promise resolves.
    EXPECT_EQ(steps, (Steps{"draw", "asked", "draw", "resolved"}));
}

struct PendingOp {
    eng::AsyncOp op = std::make_shared<eng::AsyncOperation>();
};

TEST(AsyncPromiseTest, ResolvesWhenTheOperationCompletesEvenIfNobodyHoldsIt) {
    PendingOp pending;
    int runs = 0;
    std::weak_ptr<AsyncPromise> watch;
    {
        auto p = AsyncPromise::create(pending.op, "load of scene \"hub\"");
        p->Then([&] { ++runs; });
        EXPECT_EQ(p->Payload(), pending.op);
        // A weak pointer observes the promise without keeping it alive.
        watch = p;
    }
    EXPECT_FALSE(watch.expired());  // kept by the operation
    EXPECT_EQ(runs, 0);
    pending.op->complete();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(watch.expired());  // let go once completed
}

TEST(AsyncPromiseTest, FailedOperationStillResolvesAndSaysWhy) {
    PendingOp pending;
    eng::LogCapture log;
    auto p = AsyncPromise::create(pending.op, "load of scene \"nowhere\"");
    bool sawFailure = false;
    // The failure has to be recorded before the callbacks run, or this one would read false.
    p->Then([&] { sawFailure = p->failed(); });
    pending.op->complete("no scene of that name");
    EXPECT_TRUE(sawFailure);
    EXPECT_EQ(p->error(), "no scene of that name");
    EXPECT_TRUE(
        log.contains("[AsyncPromise] The load of scene \"nowhere\" failed (no scene of "
                     "that name); resolving so that the chain goes on"));
}

TEST(AsyncPromiseTest, OperationThatNeverCompletesLeaksNothing) {
    std::weak_ptr<AsyncPromise> watch;
    {
        // The operation and the promise go out of scope together while still pending. If each held
        // the other by a strong reference, neither would be freed and the weak pointer would not
        // expire.
        PendingOp pending;
        auto p = AsyncPromise::create(pending.op);
        p->Then([] {});
        watch = p;
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
