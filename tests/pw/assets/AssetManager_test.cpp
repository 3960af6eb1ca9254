/*
 * Exercises the pooling side of AssetManager: templates are found in loaded bundles or resources,
 * cached by name, and instantiated by getAsset. returnAsset parks an instance, inactive, under a
 * persistent storage object, and the next getAsset for that name takes it from there. The manager
 * is static and sets itself up on first use, so it must be attached to a world and an asset store
 * beforehand. Destruction shows only after a frame, which is why tests step before checking that
 * an object is gone.
 */
#include "pw/assets/AssetManager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "pw/assets/AssetCacheTag.h"
#include "pw/assets/AssetFixture.h"

namespace {

using pw::AssetManager;

class AssetManagerTest : public test::AssetFixture {};

TEST_F(AssetManagerTest, FirstTextFolderReadSetsUpTheStorageAndTheSweep) {
    // Registered as b, then a, but expected back as "A", "B": the texts come in file name order,
    // not in order of registration.
    resource("Data/localization/b.xml", "B");
    resource("Data/localization/a.xml", "A");
    AssetManager::update(0.1f);  // before first use: nothing set up
    EXPECT_FALSE(AssetManager::isSetUp());
    EXPECT_EQ(world.find("AssetManagerCache"), nullptr);

    EXPECT_EQ(AssetManager::loadResourceTextFolder("Data/localization"),
              (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(AssetManager::isSetUp());
    eng::GameObject* storage = world.find("AssetManagerCache");
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage, AssetManager::storage());
    EXPECT_TRUE(storage->persistent());
    EXPECT_TRUE(AssetManager::loadResourceTextFolder("Data/none").empty());
    frame(3);  // the sweep over empty lists
}

TEST_F(AssetManagerTest, ReturnedInstanceComesBackWithTheTemplatePose) {
    resource("Prefabs/Coin.prefab.json", prefab("Coin"));
    eng::GameObject* a = AssetManager::getAsset("Prefabs/Coin");
    // The first instance has not been returned, so the pool is empty and a second one has to be
    // created.
    eng::GameObject* b = AssetManager::getAsset("Prefabs/Coin");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getComponent<pw::AssetCacheTag>()->id, "Prefabs/Coin");
    EXPECT_EQ(a->parent(), nullptr);

    // Moves the instance off its template pose, so the checks after reuse prove that the pose was
    // restored and not merely left alone.
    a->transform().setLocalPosition({9, 9, 9});
    a->transform().setLocalRotation(90);
    AssetManager::returnAsset(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), AssetManager::storage());
    EXPECT_EQ(AssetManager::pooledCount("Prefabs/Coin"), 1u);

    eng::GameObject* again = AssetManager::getAsset("Prefabs/Coin");
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().localPosition(), (eng::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(again->transform().localRotation(), 30);
    EXPECT_EQ(again->transform().localScale(), (eng::Vec3{2, 2, 1}));

    AssetManager::returnAsset(again);
    // Passing true zeroes position and rotation instead of restoring the template's (1, 2, 0) and
    // 30 degrees.
    eng::GameObject* cleared = AssetManager::getAsset("Prefabs/Coin", true);
    EXPECT_EQ(cleared->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(cleared->transform().localRotation(), 0);
}

TEST_F(AssetManagerTest, ForeignObjectsAreDestroyedAndDoubleReturnsIgnored) {
    resource("Prefabs/Coin.prefab.json", prefab("Coin"));
    // A Ref turns false when its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    eng::Ref<eng::GameObject> stranger = world.createObject("Stranger");
    AssetManager::returnAsset(stranger.get());
    frame();
    EXPECT_FALSE(stranger);

    eng::GameObject* coin = AssetManager::getAsset("Prefabs/Coin");
    eng::LogCapture log;
    AssetManager::returnAsset(coin);
    // If the second return were stored too, the count would be 2 and two later getAsset calls
    // could hand out the same object.
    AssetManager::returnAsset(coin);
    EXPECT_EQ(AssetManager::pooledCount("Prefabs/Coin"), 1u);
    EXPECT_TRUE(log.contains("[AssetManager](returnAsset) \"Prefabs/Coin\" was returned twice"));
}

TEST_F(AssetManagerTest, UnloadAssetDestroysThePoolButNotInstancesInUse) {
    resource("Prefabs/Coin.prefab.json", prefab("Coin"));
    eng::Ref<eng::GameObject> pooled = AssetManager::getAsset("Prefabs/Coin");
    // Taken before the first is returned, so these are two separate objects: one ends in the pool,
    // the other stays with its user.
    eng::Ref<eng::GameObject> inUse = AssetManager::getAsset("Prefabs/Coin");
    AssetManager::returnAsset(pooled.get());
    AssetManager::unloadAsset("Prefabs/Coin");
    frame();
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(inUse);
    EXPECT_EQ(AssetManager::cachedSource("Prefabs/Coin"), nullptr);
}

TEST_F(AssetManagerTest, MissingTemplateLogsAndGivesNothing) {
    eng::LogCapture log;
    EXPECT_EQ(AssetManager::getAsset("Prefabs/Nope"), nullptr);
    EXPECT_TRUE(log.contains("UNABLE TO LOAD ASSET "));
    EXPECT_EQ(AssetManager::cachedSource("Prefabs/Nope"), nullptr);  // tried again next time
}

TEST_F(AssetManagerTest, PackagesWinInRegistrationOrderAndResourcesComeLast) {
    bundleFile("zeta", "assets/bundledassets/Hero.prefab.json", prefab("ZetaHero"));
    bundleFile("alpha", "assets/bundledassets/Hero.prefab.json", prefab("AlphaHero"));
    resource("Hero.prefab.json", prefab("ResourceHero"));
    resource("Villain.prefab.json", prefab("Villain"));
    // zeta is loaded before alpha, so a win for zeta shows that load order decides and not the
    // alphabet.
    ASSERT_TRUE(AssetManager::loadBundleImmediate("zeta"));
    ASSERT_TRUE(AssetManager::loadBundleImmediate("alpha"));

    EXPECT_EQ(AssetManager::getAsset("Hero")->name(), "ZetaHero");
    EXPECT_EQ(AssetManager::cachedSource("Hero")->bundleId, "zeta");
    EXPECT_EQ(AssetManager::getAsset("Villain")->name(), "Villain");
    EXPECT_EQ(AssetManager::cachedSource("Villain")->bundleId, "");

    // Unloading drops the cached sources that came from this bundle. Hero is then looked up again
    // and found in alpha, ahead of the resource of the same name, while Villain, cached from
    // resources, is kept.
    AssetManager::unloadAssetBundle("zeta", true);
    EXPECT_EQ(AssetManager::cachedSource("Hero"), nullptr);
    EXPECT_NE(AssetManager::cachedSource("Villain"), nullptr);
    EXPECT_EQ(AssetManager::getAsset("Hero")->name(), "AlphaHero");
    EXPECT_EQ(AssetManager::bundles().size(), 1u);
}

TEST_F(AssetManagerTest, UnattachedManagerRefusesWithALogLine) {
    // Undoes the attachment made by the fixture, so the calls below find neither a world nor a
    // store.
    AssetManager::resetForTests();
    eng::LogCapture log;
    EXPECT_EQ(AssetManager::getAsset("Prefabs/Coin"), nullptr);
    EXPECT_TRUE(AssetManager::loadResourceTextFolder("Data").empty());
    bool called = false;
    EXPECT_EQ(AssetManager::loadAssetBundle([&] { called = true; }, "x"), nullptr);
    // The callback runs even though no loader is returned, so a caller that waits for it is not
    // left hanging.
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains("[AssetManager] Not attached to a world and an asset store"));
}

}  // namespace
