/*
 * Drives scene loading, activation and unloading through AssetManager by build index, the position
 * of a name in the settings' buildScenes list. Each name is also registered with the world, which
 * builds the scene by running the registered function. Asynchronous calls need frames before their
 * callbacks run, while loadScene finishes before it returns.
 */
#include "engine/log.h"
#include "engine/scene.h"
#include "pw/assets/AssetFixture.h"

namespace {

using pw::AssetManager;
using pw::LoadSceneMode;

class AssetManagerScenesTest : public test::AssetFixture {
protected:
    pw::AssetManagerSettings settings() override {
        pw::AssetManagerSettings s;
        // Index 0 is "init" and index 1 is "hub"; the tests below rely on this order, and on 7
        // being out of range.
        s.buildScenes = {"init", "hub"};
        return s;
    }
    void SetUp() override {
        AssetFixture::SetUp();
        for (const char* name : {"init", "hub"})
            world.scenes().registerScene(
                name, [](eng::World& w, eng::Scene& s) { w.createObject(s.name + "-root"); });
    }
};

TEST_F(AssetManagerScenesTest, AsyncLoadActivateAndUnloadByBuildIndex) {
    int loaded = 0, unloaded = 0;
    auto loader = AssetManager::loadSceneAsync([&] { ++loaded; }, 1, LoadSceneMode::Additive);
    EXPECT_FALSE(loader->isDone());
    frame(3);
    EXPECT_EQ(loaded, 1);
    // A finished loader flags itself for deletion, so callers should not count on it staying
    // around after the callback.
    EXPECT_TRUE(loader->doDelete);
    EXPECT_TRUE(AssetManager::isSceneLoaded(1));
    EXPECT_FALSE(AssetManager::isSceneLoaded(0));

    AssetManager::setSceneActive(1);
    EXPECT_EQ(world.activeScene()->name, "hub");
    eng::LogCapture log;
    AssetManager::setSceneActive(0);
    EXPECT_TRUE(
        log.contains("[PWAssetManager] Cannot set scene #0 active because it's not loaded."));
    // The refused activation leaves the earlier active scene in place.
    EXPECT_EQ(world.activeScene()->name, "hub");

    AssetManager::unloadSceneAsync([&] { ++unloaded; }, 1);
    frame(3);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(AssetManager::isSceneLoaded(1));
}

TEST_F(AssetManagerScenesTest, SingleLoadIsImmediate) {
    bool done = false;
    AssetManager::loadScene([&] { done = true; }, 0, LoadSceneMode::Single);
    EXPECT_TRUE(done);
    EXPECT_TRUE(AssetManager::isSceneLoaded(0));
}

TEST_F(AssetManagerScenesTest, BadIndexOrUnloadedSceneStillCompletes) {
    eng::LogCapture log;
    int calls = 0;
    // Neither request can do any work, yet both callbacks must run, or a caller waiting for one
    // would never continue.
    AssetManager::loadSceneAsync([&] { ++calls; }, 7, LoadSceneMode::Additive);
    AssetManager::unloadSceneAsync([&] { ++calls; }, 0);
    frame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.contains("[PWAssetManager] No scene #7 in the build list"));
    EXPECT_TRUE(log.contains("[PWAssetManager] Cannot unload scene #0 because it's not loaded."));
}

}  // namespace
