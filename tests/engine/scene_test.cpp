/*
 * Registers scenes as builder functions and checks which objects survive loading and unloading.
 * The loadScene call replaces the current content before it returns, while the async calls return
 * an operation that finishes in a later world.step; async loading adds to what is there. Objects
 * marked as persistent outlive both a replacement and an unload. Static counters record what the
 * components did, and the last test checks that an event outside the world drops its listeners
 * with their scene.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

struct Marker : eng::Component {
    static inline int awakes = 0;
    void awake() override { ++awakes; }
};

class Scenes : public ::testing::Test {
protected:
    Scenes() {
        // The counter is static and would otherwise carry over from one test to the next.
        Marker::awakes = 0;
        world.scenes().registerScene("hub", [](eng::World& w, eng::Scene&) {
            w.createObject("HubRoot")->addComponent<Marker>();
        });
        world.scenes().registerScene("init",
                                     [](eng::World& w, eng::Scene&) { w.createObject("App"); });
    }
    eng::World world;
};

TEST_F(Scenes, AdditiveLoadCompletesInALaterFrameWithObjectsAwake) {
    world.scenes().loadScene("init");
    auto op = world.scenes().loadSceneAsync("hub");
    bool completed = false;
    // The checks sit inside the callback because they concern the moment of completion; after the
    // step it would be too late to tell which came first. The flag proves that the callback ran.
    op->completed.add([&](eng::AsyncOperation&) {
        completed = true;
        EXPECT_EQ(Marker::awakes, 1);  // creation steps ran before completion
        EXPECT_NE(world.find("HubRoot"), nullptr);
    });
    EXPECT_FALSE(op->isDone());
    world.step(0.016);
    EXPECT_TRUE(completed);
    EXPECT_NE(world.scenes().sceneByName("hub"), nullptr);
    EXPECT_NE(world.scenes().sceneByName("init"), nullptr);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsButNotPersistentOnes) {
    world.scenes().loadScene("init");
    world.scenes().loadSceneAsync("hub");
    world.step(0.016);
    auto* hubRoot = world.find("HubRoot");
    auto* keeper = world.createObject("Keeper");
    keeper->setParent(nullptr);
    world.dontDestroyOnLoad(keeper);
    // These references turn false when their object is destroyed, so they can be tested after the
    // unload, when the raw pointer to the hub object would dangle.
    eng::Ref<eng::GameObject> hubRef(hubRoot), keepRef(keeper);
    auto op = world.scenes().unloadSceneAsync("hub");
    ASSERT_TRUE(op);
    world.step(0.016);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(hubRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(world.scenes().sceneByName("hub"), nullptr);
    // Unloading a scene that is not loaded gives null, so a caller has to test the result before
    // using it.
    EXPECT_EQ(world.scenes().unloadSceneAsync("hub"), nullptr);  // not loaded
}

TEST_F(Scenes, SingleLoadReplacesEverythingButPersistentObjects) {
    world.scenes().loadScene("init");
    auto* app = world.find("App");
    world.dontDestroyOnLoad(app);
    auto* temp = world.createObject("Temp");
    eng::Ref<eng::GameObject> tref(temp);
    world.scenes().loadScene("hub");
    EXPECT_FALSE(tref);
    // The same pointer shows that the object was kept and not rebuilt; the hub builder makes no
    // App of its own.
    EXPECT_EQ(world.find("App"), app);
    EXPECT_TRUE(app->persistent());
}

TEST_F(Scenes, UnknownSceneCompletesWithAnError) {
    eng::LogCapture logs;
    auto op = world.scenes().loadSceneAsync("nowhere");
    world.step(0.016);
    // An unknown name still gives an operation that finishes, so code waiting for it is not stuck
    // and has to ask for failure separately.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(logs.containsPart("nowhere"));
}

}  // namespace

namespace {

// Outlives each world and its components, so a handler left in it could be called after its
// component is gone.
eng::Event<> g_sceneOutlivingEvent;  // a static event of the game

struct StaticListener : eng::Component {
    static inline int heard = 0;
    void awake() override {
        // Subscribing through the component ties the handler to its lifetime: nothing here
        // unsubscribes, yet the event is empty after the unload.
        subscribe(g_sceneOutlivingEvent, [] { ++heard; });
    }
};

TEST(SceneSubscriptions, StaticEventRaisedAfterTheScenesUnloadCallsNothing) {
    StaticListener::heard = 0;
    eng::World world;
    world.scenes().registerScene("menu", [](eng::World& w, eng::Scene&) {
        w.createObject("Menu")->addComponent<StaticListener>();
    });
    world.scenes().registerScene("init", [](eng::World& w, eng::Scene&) { w.createObject("App"); });
    world.scenes().loadScene("init");
    world.scenes().loadSceneAsync("menu");
    world.step(0.016);
    g_sceneOutlivingEvent.raise();
    EXPECT_EQ(StaticListener::heard, 1);

    world.scenes().unloadSceneAsync("menu");
    // Steps until the object is gone, with a limit so that a failed unload ends in the assertion
    // below and not in a hang.
    for (int i = 0; i < 10 && world.find("Menu"); ++i)
        world.step(0.016);
    ASSERT_EQ(world.find("Menu"), nullptr);
    // Shows that the handler was removed from the event; the unchanged count afterwards could also
    // come from one that is merely skipped.
    EXPECT_TRUE(g_sceneOutlivingEvent.empty());
    g_sceneOutlivingEvent.raise();
    EXPECT_EQ(StaticListener::heard, 1);
}

}  // namespace
