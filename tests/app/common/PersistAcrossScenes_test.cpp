/*
 * Loads a scene with one object that carries the component and one that does not, unloads it, and
 * expects only the first to remain.
 */
#include "app/common/PersistAcrossScenes.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/world.h"

namespace {

TEST(PersistAcrossScenesTest, ItsObjectOutlivesTheSceneItWasBuiltIn) {
    eng::World world;
    world.scenes().registerScene("hub", [](eng::World& w, eng::Scene&) {
        w.createObject("Keeper")->addComponent<app::PersistAcrossScenes>();
        w.createObject("Plain");
    });
    world.scenes().loadSceneAsync("hub");
    // Loading is asynchronous, so the world is stepped before its objects are looked up.
    world.step(0.1);
    world.step(0.1);
    ASSERT_NE(world.find("Plain"), nullptr);
    world.scenes().unloadSceneAsync("hub");
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(world.find("Plain"), nullptr);
    ASSERT_NE(world.find("Keeper"), nullptr);
    EXPECT_TRUE(world.find("Keeper")->persistent());
}

}  // namespace
