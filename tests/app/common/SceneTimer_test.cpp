// A scene's one-shot delay: it runs once after its time, and never once the
// scene it started in has unloaded.
#include "app/common/SceneTimer.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/world.h"

namespace {

// Hub is loaded asynchronously, so a step runs before sceneByName is asked for it. Both tests
// start their timer with hub active, the scene DiesWithItsScene unloads.
struct SceneTimerWorld {
    SceneTimerWorld() {
        world.scenes().registerScene("init", [](eng::World&, eng::Scene&) {});
        world.scenes().registerScene("hub", [](eng::World&, eng::Scene&) {});
        world.scenes().loadScene("init");
        world.scenes().loadSceneAsync("hub");
        world.step(1.0 / 60);
        world.setActiveScene(world.scenes().sceneByName("hub"));
    }
    // The 0.5 rounds to the nearest whole step: 0.05 s gives 3.5, cut to 3 steps, and 0.5 s gives
    // 30, while the 0.1 s delay needs about 6.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            world.step(1.0 / 60);
    }
    eng::World world;
};

TEST(SceneTimer, RunsOnceAfterItsTime) {
    SceneTimerWorld w;
    int runs = 0;
    ASSERT_NE(app::SceneTimer::Start(w.world, 0.1f, [&] { ++runs; }), nullptr);
    w.seconds(0.05);
    EXPECT_EQ(runs, 0);
    w.seconds(0.5);
    EXPECT_EQ(runs, 1);
}

TEST(SceneTimer, DiesWithItsScene) {
    SceneTimerWorld w;
    int runs = 0;
    app::SceneTimer::Start(w.world, 0.1f, [&] { ++runs; });
    // The unload is asked for before time advances, so the delay is still pending when its scene
    // goes; 30 steps then run far past its 0.1 s.
    w.world.scenes().unloadSceneAsync("hub");
    w.seconds(0.5);
    EXPECT_EQ(runs, 0) << "a delay of the unloaded scene fired";
}

}  // namespace
