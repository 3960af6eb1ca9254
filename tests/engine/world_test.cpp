/*
 * Steps a World frame by frame and checks which component callbacks run, in what order and how
 * often. Recorder components write tagged lines through g_trace into the fixture's log, and take()
 * empties that log, so an expectation covers only what happened since the previous take().
 * Together the tests pin down a frame as starts, fixed steps, updates, routines, late updates,
 * drawing, end-of-frame routines and then deferred destruction. The suites at the end turn to
 * object deletion order and event subscriptions, and use counters and the event's own handler
 * count in place of the log.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"

namespace {

using eng::Component;
using eng::World;

// Points at the running fixture's log, and is null outside a WorldTest, where trace() drops its
// lines.
std::vector<std::string>* g_trace = nullptr;

void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Records every callback with its tag.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void awake() override { trace(tag + ".awake"); }
    void onEnable() override { trace(tag + ".enable"); }
    void onDisable() override { trace(tag + ".disable"); }
    void start() override { trace(tag + ".start"); }
    void fixedUpdate() override { trace(tag + ".fixed"); }
    void update() override { trace(tag + ".update"); }
    void lateUpdate() override { trace(tag + ".late"); }
    void onDestroy() override { trace(tag + ".destroy"); }
};

struct Early : Recorder {
    // Lower values run first, so components of this type start and update ahead of plain
    // Recorders, even those created earlier.
    static constexpr int kExecutionOrder = -100;
    using Recorder::Recorder;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &log; }
    // The log is declared after the world and so is destroyed before it. Clearing the pointer here
    // keeps a callback made during the world's destruction from writing to a dead vector.
    void TearDown() override { g_trace = nullptr; }
    // Returns the lines so far and empties the log. Calling it without using the result discards
    // setup noise such as awake and enable lines.
    std::vector<std::string> take() {
        auto out = log;
        log.clear();
        return out;
    }
    World world;
    std::vector<std::string> log;
};

// Switches another object off from its own onDisable.
struct SwitchesOther : Recorder {
    using Recorder::Recorder;
    eng::GameObject* other = nullptr;
    void onDisable() override {
        Recorder::onDisable();
        // The own line is traced first, so the log shows the nested deactivation starting after
        // this component's disable.
        if (other) other->setActive(false);
    }
};

TEST_F(WorldTest, AnActivationChangedFromAHookFinishesBeforeTheOuterOneGoesOn) {
    auto* parent = world.createObject("p");
    // The last child's hooks run first.
    world.createObject("b", parent)->addComponent<Recorder>("b");
    auto* a = world.createObject("a", parent)->addComponent<SwitchesOther>("a");
    auto* c = world.createObject("c");
    c->addComponent<Recorder>("c");
    world.createObject("c2", c)->addComponent<Recorder>("c2");
    // c stands outside the parent's subtree, so its lines can only come from the call made inside
    // a's hook. Both c and its child c2 must be finished before the outer walk reaches b.
    a->other = c;
    take();
    parent->setActive(false);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.disable", "c.disable", "c2.disable", "b.disable"}));
    EXPECT_FALSE(c->activeInHierarchy());
}

// Its update only prepares drawing: a world that draws nothing holds it out.
struct DrawOnly : Recorder {
    using Recorder::Recorder;
    void start() override {
        Recorder::start();
        // Called from start, so the component is held out only once it has started. Fixed and late
        // updates go on as usual; just update() is skipped.
        updateOnlyForDrawing();
    }
};

TEST_F(WorldTest, DrawOnlyUpdatesWaitWhileNothingIsDrawnAndKeepTheirPlace) {
    world.drawsNothing = true;
    world.createObject("a")->addComponent<Recorder>("a");
    auto* b = world.createObject("b")->addComponent<DrawOnly>("b");
    world.createObject("c")->addComponent<Recorder>("c");
    auto* d = world.createObject("d")->addComponent<DrawOnly>("d");
    // This step runs the starts, in which b and d ask to be held out. Its lines are dropped so
    // that the next frame shows the settled order.
    world.step(0.02);
    take();
    world.step(0.02);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.fixed", "b.fixed", "c.fixed", "d.fixed", "a.update",
                                        "c.update", "a.late", "b.late", "c.late", "d.late"}));
    // One destroyed while held out leaves nothing behind.
    world.destroy(&d->gameObject());
    world.step(0.02);
    // With drawing back on, b must update between a and c, its place by creation order, and not at
    // the end of the list. The destroyed d must not come back.
    world.drawsNothing = false;
    take();
    world.step(0.02);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.fixed", "b.fixed", "c.fixed", "a.update", "b.update",
                                        "c.update", "a.late", "b.late", "c.late"}));
    // Now b is destroyed after it has rejoined the updates, the opposite case to d. The step after
    // it carries out the destruction, and the next one shows that a and c still run in order.
    world.destroy(&b->gameObject());
    world.step(0.02);
    take();
    world.step(0.02);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "c.fixed", "a.update", "c.update",
                                                "a.late", "c.late"}));
}

TEST_F(WorldTest, AwakeAndEnableRunInsideAddComponentStartNextFrame) {
    auto* go = world.createObject("a");
    go->addComponent<Recorder>("a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));
    // A fixed step is 0.02 long, so this frame holds exactly one, and the start comes before it.
    world.step(0.02);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
}

// The view is created first, yet the model leads in starts, updates and late updates alike. Each
// phase runs through all components before the next phase begins.
TEST_F(WorldTest, ExecutionSlotOrdersStartsAndUpdatesBeforeCreationOrder) {
    world.createObject("late")->addComponent<Recorder>("view");
    world.createObject("early")->addComponent<Early>("model");
    take();
    world.step(0.001);  // no fixed step yet
    EXPECT_EQ(take(), (std::vector<std::string>{"model.start", "view.start", "model.update",
                                                "view.update", "model.late", "view.late"}));
}

TEST_F(WorldTest, FrameOrderIncludesRoutinesDrawEndOfFrameAndDestroy) {
    struct Driver : Component {
        // Passes through both wait points in each round, so one frame logs a line where nextFrame
        // resumes and another where endOfFrame does.
        eng::Routine r() {
            for (;;) {
                co_await eng::nextFrame();
                trace("routine");
                co_await eng::endOfFrame();
                trace("endOfFrame");
            }
        }
        void start() override { startRoutine(r()); }
        void update() override { trace("update"); }
        void lateUpdate() override { trace("late"); }
    };
    auto* go = world.createObject("d");
    go->addComponent<Driver>();
    world.drawHook = [] { trace("draw"); };
    // Starts the driver and gets its routine going. Dropping these lines leaves a frame in which
    // only the victim is new.
    world.step(0.001);
    take();
    auto* victim = world.createObject("v");
    victim->addComponent<Recorder>("v");
    world.destroy(victim);
    // Drops the victim's awake and enable, which ran inside addComponent, so the expected list
    // begins with its start.
    take();
    world.step(0.001);
    // Destruction waits for the end of the frame: the victim still runs this frame.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"v.start", "update", "v.update", "routine", "late",
                                        "v.late", "draw", "endOfFrame", "v.disable", "v.destroy"}));
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto* go = world.createObject("f");
    auto* r = go->addComponent<Recorder>("f");
    (void)r;
    world.step(0.0);  // start
    take();
    // Counts the fixed steps since the last call. It takes the log, so the same lines are not
    // counted twice.
    auto countFixed = [&] {
        int n = 0;
        for (auto& s : take())
            n += s == "f.fixed";
        return n;
    };
    // 0.05 holds two whole steps of 0.02 and leaves 0.01 in the accumulator for the next frame.
    world.step(0.05);
    EXPECT_EQ(countFixed(), 2);
    world.step(0.01);  // accumulator 0.01 + 0.01 = 0.02
    EXPECT_EQ(countFixed(), 1);
    world.setTimeScale(0);
    // A full second of real time scaled by zero adds nothing to the accumulator, so no fixed step
    // is due.
    world.step(1.0);
    EXPECT_EQ(countFixed(), 0);
    world.setTimeScale(1);
    // 50 frames of 0.02: exactly 50 steps despite floating sums.
    int total = 0;
    // Sums over all frames, because rounding could move a step into a neighbouring frame without
    // changing the total.
    for (int i = 0; i < 50; ++i) {
        world.step(0.02);
        total += countFixed();
    }
    EXPECT_EQ(total, 50);
}

TEST_F(WorldTest, DestroyIsDeferredToEndOfFrameAndCanBeDelayed) {
    auto* go = world.createObject("x");
    go->addComponent<Recorder>("x");
    eng::Ref<eng::GameObject> ref(go);
    world.destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.step(0.01);
    EXPECT_FALSE(ref);

    auto* later = world.createObject("y");
    eng::Ref<eng::GameObject> lref(later);
    world.destroy(later, 0.5);
    // Four steps of 0.1 reach 0.4, short of the 0.5 delay. The fifth step reaches it, and the
    // object is gone when that frame ends.
    for (int i = 0; i < 4; ++i)
        world.step(0.1);
    EXPECT_TRUE(lref);
    world.step(0.1);
    EXPECT_FALSE(lref);
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenAndStopsRoutines) {
    struct Looper : Component {
        int ticks = 0;
        // Loops without end, so the routine count can only fall to zero if destroying the
        // component stops it.
        eng::Routine loop() {
            for (;;) {
                ++ticks;
                co_await eng::nextFrame();
            }
        }
        void start() override { startRoutine(loop()); }
    };
    auto* parent = world.createObject("p");
    auto* child = world.createObject("c", parent);
    child->addComponent<Recorder>("c");
    child->addComponent<Looper>();
    world.step(0.01);
    EXPECT_EQ(world.routineCount(), 1u);
    eng::Ref<eng::GameObject> cref(child);
    // Only the parent is named here. The child, its components and the running routine must go
    // with it.
    world.destroy(parent);
    world.step(0.01);
    EXPECT_FALSE(cref);
    EXPECT_EQ(world.routineCount(), 0u);
    auto l = take();
    EXPECT_NE(std::find(l.begin(), l.end(), "c.destroy"), l.end());
}

TEST_F(WorldTest, DeactivationDisablesSubtreeAndDefersAwakeOfInactiveObjects) {
    auto* root = world.createObject("root");
    auto* child = world.createObject("child", root);
    // The child's own flag stays on; it is inactive only through its parent. That is enough to
    // hold back awake on the component added next.
    root->setActive(false);
    child->addComponent<Recorder>("c");
    EXPECT_TRUE(take().empty());  // awake waits for activation
    world.step(0.01);
    EXPECT_TRUE(take().empty());  // no start while inactive
    // Awake and enable run inside this call, before any step, while start still waits for the next
    // frame.
    root->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.awake", "c.enable"}));
    world.step(0.001);
    // Looks at the first line only, as the test is about start coming before the frame's other
    // callbacks.
    EXPECT_EQ(take().front(), "c.start");
    root->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.disable"}));
    world.step(0.01);
    EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, DisabledComponentGetsNoUpdatesButKeepsItsStart) {
    auto* go = world.createObject("g");
    auto* r = go->addComponent<Recorder>("g");
    // The object is active, so awake and enable have already run inside addComponent. Disabling
    // before the first step leaves only the start pending.
    r->setEnabled(false);
    take();
    world.step(0.001);
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    world.step(0.001);
    EXPECT_EQ(take(), (std::vector<std::string>{"g.enable", "g.start", "g.update", "g.late"}));
}

// Components that wait (inactive or disabled) through many idle frames
// start on the frame after whatever wakes them, whichever way that comes.
TEST_F(WorldTest, WaitingComponentsStartOnTheFrameAfterTheyAreWoken) {
    struct Waker : Component {
        eng::GameObject* target = nullptr;
        // Activating from a start wakes the target while the world is in the middle of running
        // starts, so this case covers a change to the waiting components during that pass.
        void start() override { target->setActive(true); }
    };
    enum class Wake { Activate, Enable, Reparent, ByAnotherStart };
    // Each case gets a world of its own, so nothing waiting in one can affect the next. The loop's
    // index in the scoped trace tells which case failed.
    for (Wake wake : {Wake::Activate, Wake::Enable, Wake::Reparent, Wake::ByAnotherStart}) {
        SCOPED_TRACE(static_cast<int>(wake));
        World w;
        auto* hidden = w.createObject("hidden");
        hidden->setActive(false);
        auto* go = w.createObject("go");
        // In the Enable case the object stays active at the root and only the component is
        // switched off. In the others an inactive parent holds it back.
        if (wake != Wake::Enable) go->setParent(hidden);
        auto* r = go->addComponent<Recorder>("w");
        if (wake == Wake::Enable) r->setEnabled(false);
        for (int i = 0; i < 5; ++i)
            w.step(0.001);
        take();
        switch (wake) {
            case Wake::Activate:
                hidden->setActive(true);
                break;
            case Wake::Enable:
                r->setEnabled(true);
                break;
            case Wake::Reparent:
                // Moving to the root takes the object out from under the inactive parent, which
                // itself stays inactive.
                go->setParent(nullptr);
                break;
            case Wake::ByAnotherStart:
                // The target can be set after addComponent returns because start does not run
                // until the next step.
                w.createObject("waker")->addComponent<Waker>()->target = hidden;
                w.step(0.001);  // the waker starts and wakes it; it starts next frame
                break;
        }
        for (int i = 0; i < 3; ++i)
            w.step(0.001);
        const auto l = take();
        EXPECT_EQ(std::count(l.begin(), l.end(), "w.start"), 1);
        // Three frames give three updates, the first in the same frame as the start. In the
        // ByAnotherStart case, an update already made in the waker's frame would raise this to
        // four.
        EXPECT_EQ(std::count(l.begin(), l.end(), "w.update"), 3);
    }
}

// A start that destroys, right away, a component still waiting to start
// (created earlier on an inactive object) leaves nothing of it behind to
// visit on the next frames.
TEST_F(WorldTest, AStartMayDestroyAWaitingComponentAtOnce) {
    struct Remover : Component {
        eng::GameObject* target = nullptr;
        // The removal happens at once, not at the end of the frame, so the waiting component
        // disappears while starts are being run.
        void start() override { world().destroyImmediate(target); }
    };
    auto* hidden = world.createObject("hidden");
    hidden->setActive(false);
    hidden->addComponent<Recorder>("h");
    world.createObject("remover")->addComponent<Remover>()->target = hidden;
    world.step(0.001);
    // A newcomer added after the removal must still get its one start, which shows that the
    // waiting components are tracked correctly afterwards.
    auto* other = world.createObject("other");
    other->addComponent<Recorder>("o");
    take();
    for (int i = 0; i < 3; ++i)
        world.step(0.001);
    const auto l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "o.start"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "h.start"), 0);
}

TEST_F(WorldTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void update() override {
            // Without this flag, a further object would be spawned each frame and its lines would
            // spoil the second expectation.
            if (done) return;
            done = true;
            world().createObject("spawned")->addComponent<Recorder>("s");
        }
    };
    world.createObject("sp")->addComponent<Spawner>();
    world.step(0.001);
    // The spawned component wakes inside the spawner's update, but has no start, update or late
    // update in that same frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"s.awake", "s.enable"}));
    world.step(0.001);
    EXPECT_EQ(take(), (std::vector<std::string>{"s.start", "s.update", "s.late"}));
}

TEST_F(WorldTest, FindByNameAndPathAndComponentsInHierarchyOrder) {
    auto* root = world.createObject("Root");
    auto* a = world.createObject("A", root);
    auto* b = world.createObject("B", root);
    auto* a1 = world.createObject("A1", a);
    // Components are added in the order B, A1, Root, so the expected result can only come from
    // walking the hierarchy: the root, then A's branch, then B.
    auto* rb = b->addComponent<Recorder>("b");
    auto* ra1 = a1->addComponent<Recorder>("a1");
    auto* rr = root->addComponent<Recorder>("root");
    EXPECT_EQ(world.find("A1"), a1);
    EXPECT_EQ(world.findPath("Root/A/A1"), a1);
    EXPECT_EQ(world.findPath("Root/Missing"), nullptr);
    auto all = root->getComponentsInChildren<Recorder>();
    EXPECT_EQ(all, (std::vector<Recorder*>{rr, ra1, rb}));
    // The search begins at the object itself, so A1's own component wins over the root's.
    EXPECT_EQ(a1->getComponentInParent<Recorder>(), ra1);
    b->setActive(false);
    // B's component is left out while B is inactive; passing true includes it again.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(world.find("B"), nullptr);  // inactive objects are not found by name
}

TEST_F(WorldTest, FocusPauseAndQuitReachAwakeComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void onApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* app = world.createObject("app")->addComponent<App>();
    // No step has run, so the component is awake but not started. The messages arrive within the
    // send calls themselves.
    world.sendFocus(false);
    world.sendPause(true);
    world.sendPause(false);
    world.sendQuit();
    EXPECT_EQ(app->seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
}

}  // namespace

namespace {

// A torn-down world deletes its objects newest first, so a component that
// subscribed to an older object's event can still leave it.
struct Publisher : eng::Component {
    eng::Event<> changed;
};
struct Subscriber : eng::Component {
    std::vector<std::string>* deleted = nullptr;
    // Reads the owning object's name, so the object must still be usable while its components are
    // being deleted. The deleted pointer must be set before that happens.
    ~Subscriber() override { deleted->push_back(gameObject().name()); }
};

TEST(WorldTeardown, DeletesObjectsNewestFirst) {
    // Declared outside the inner scope because the subscribers write to it while the world is
    // being destroyed.
    std::vector<std::string> deleted;
    {
        eng::World world;
        // Created first and so deleted last: its event is still alive when each subscriber leaves
        // it. It records nothing, which is why the expected list holds only the subscribers.
        auto* publisher = world.createObject("publisher")->addComponent<Publisher>();
        for (const char* name : {"first", "second", "third"}) {
            auto* s = world.createObject(name)->addComponent<Subscriber>();
            s->subscribe(publisher->changed, [] {});
            s->deleted = &deleted;
        }
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"third", "second", "first"}));
}

}  // namespace

namespace {

eng::Event<int> g_lastingEvent;  // outlives every world, as a static event does

// Counts the raises it hears, through a member and through a lambda.
struct Hearer : eng::Component {
    int heard = 0;
    eng::GameObject* victim = nullptr;  // destroyed at once by the first hearing
    void onValue(int) {
        ++heard;
        if (victim) {
            world().destroyImmediate(victim);
            // Cleared after use, so that later hearings do not destroy the same object again
            // through a stale pointer.
            victim = nullptr;
        }
    }
    // Adds two handlers, so a component heard from normally gains two per raise and adds two to
    // the event's count.
    void listen(eng::Event<int>& e) {
        subscribe(e, this, &Hearer::onValue);
        subscribe(e, [this](int) { ++heard; });
    }
};

class ComponentSubscriptions : public ::testing::Test {
protected:
    eng::World world;
    eng::Event<int> event;
};

TEST_F(ComponentSubscriptions, EndWithTheComponentAtTheEndOfTheFrame) {
    auto* h = world.createObject("h")->addComponent<Hearer>();
    h->listen(event);
    event.raise(1);
    EXPECT_EQ(h->heard, 2);
    world.destroy(h);
    // The component is marked but still subscribed, so both handlers run again and the count goes
    // from 2 to 4.
    event.raise(2);  // destruction is carried out at the end of the frame
    EXPECT_EQ(h->heard, 4);
    world.step(0.016);
    EXPECT_TRUE(event.empty());
    event.raise(3);
}

TEST_F(ComponentSubscriptions, ComponentDestroyedMidFrameHearsNoLaterRaise) {
    auto* h = world.createObject("h")->addComponent<Hearer>();
    h->listen(event);
    eng::Ref<Hearer> ref(h);
    world.destroyImmediate(&h->gameObject());  // as a scene unload does mid-frame
    EXPECT_FALSE(ref);
    EXPECT_TRUE(event.empty());
    event.raise(1);  // would touch freed memory were the handlers still on
}

TEST_F(ComponentSubscriptions, ComponentDestroyedDuringARaiseIsNotCalledByIt) {
    auto* first = world.createObject("first")->addComponent<Hearer>();
    auto* second = world.createObject("second")->addComponent<Hearer>();
    first->listen(event);
    second->listen(event);
    first->victim = &second->gameObject();
    event.raise(1);  // second's handlers are in this raise's list, and must not run
    // First hears through both of its handlers, although the member one destroyed second in the
    // middle of the raise.
    EXPECT_EQ(first->heard, 2);
    // Of the four handlers subscribed, only first's two remain.
    EXPECT_EQ(event.count(), 2u);
}

TEST(ComponentSubscriptionsTeardown, WorldTornDownLeavesALastingEventNothingToCall) {
    {
        eng::World world;
        world.createObject("h")->addComponent<Hearer>()->listen(g_lastingEvent);
        // Shows that both handlers were on before the world is destroyed, so the empty event
        // afterwards is due to the teardown.
        EXPECT_EQ(g_lastingEvent.count(), 2u);
    }
    EXPECT_TRUE(g_lastingEvent.empty());
    g_lastingEvent.raise(1);
}

}  // namespace
