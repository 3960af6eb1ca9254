/*
 * Covers loading and unloading of asset bundles through the static asset manager. A request moves
 * through its stages as the world steps, and the bundle is registered in the same frame that runs
 * the callback. When there is nothing to wait for, the load returns null and the callback has
 * already run. The fixture resets the manager around each test, because its state is shared by the
 * whole process.
 */
#include "engine/game_object.h"
#include "engine/log.h"
#include "pw/assets/AssetFixture.h"

namespace {

using pw::AssetManager;
using pw::BundleRequest;
using Stage = BundleRequest::STAGE;

class AssetManagerBundlesTest : public test::AssetFixture {};

// Callers must have their state ready before the call, since the callback can run inside it.
TEST_F(AssetManagerBundlesTest, MissingFolderRunsTheCallbackBeforeReturning) {
    eng::LogCapture log;
    int calls = 0;
    EXPECT_EQ(AssetManager::loadAssetBundle([&] { ++calls; }, "screens/none"), nullptr);
    EXPECT_EQ(calls, 1);
    const std::string where = (dir / "streaming" / "bundles/screens/none").string();
    EXPECT_TRUE(
        log.contains("[AssetManager](loadAssetBundle) No bundle to load at \"" + where + "\""));
    EXPECT_EQ(AssetManager::loadBundleImmediate("screens/none"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);  // the immediate load stays silent
}

TEST_F(AssetManagerBundlesTest, RequestWalksEveryStageBeforeRegisteringAndCallingBack) {
    bundleFile("shop", "assets/bundledassets/Crate.prefab.json", prefab("Crate"));
    bundleFile("shop", "assets/bundledassets/icons.png", png(8, 8));
    int calls = 0;
    auto request = AssetManager::loadAssetBundle([&] { ++calls; }, "shop");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->id(), "shop");
    EXPECT_EQ(request->stage(), Stage::LOAD);

    std::vector<Stage> seen{request->stage()};
    float last = request->progress();
    // The limit of 20 frames makes a stuck request fail the checks below instead of looping
    // forever.
    for (int i = 0; i < 20 && calls == 0; ++i) {
        frame();
        if (request->stage() != seen.back()) seen.push_back(request->stage());
        EXPECT_GE(request->progress(), last);
        last = request->progress();
        // Registered only together with the callback.
        EXPECT_EQ(AssetManager::bundles().empty(), calls == 0);
    }
    // Stages are sampled once after each frame, so this list needs every stage to last until the
    // end of some frame. SOUNDS is passed through although the bundle has no sound files.
    EXPECT_EQ(seen, (std::vector<Stage>{Stage::LOAD, Stage::GAMEOBJECTS, Stage::SPRITES,
                                        Stage::SOUNDS, Stage::COMPLETE}));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    ASSERT_EQ(AssetManager::bundles().size(), 1u);
    EXPECT_EQ(AssetManager::bundles()[0].first, "shop");
    EXPECT_EQ(AssetManager::getAsset("Crate")->name(), "Crate");
    // Further frames must not run the callback again.
    frame(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetManagerBundlesTest, ProgressSharesOfTheStages) {
    bundleFile("p", "x.txt", "x");
    auto request = AssetManager::loadAssetBundle([] {}, "p");
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    frame(2);  // the folder has opened, the first preload has started
    EXPECT_EQ(request->stage(), Stage::GAMEOBJECTS);
    // Opening the folder alone accounts for 0.7 of the progress; the later stages share the
    // remaining 0.3.
    EXPECT_FLOAT_EQ(request->progress(), 0.7f);
}

TEST_F(AssetManagerBundlesTest, SecondRequestForAPendingPackageWaitsForTheSameOne) {
    bundleFile("p", "x.txt", "x");
    std::vector<int> calls;
    auto first = AssetManager::loadAssetBundle([&] { calls.push_back(1); }, "p");
    auto second = AssetManager::loadAssetBundle([&] { calls.push_back(2); }, "p");
    EXPECT_EQ(first, second);
    frame(12);
    // Both callbacks run once, in the order of the calls, and the shared request registers one
    // bundle.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(AssetManager::bundles().size(), 1u);

    eng::LogCapture log;
    // The null return looks the same as for a missing folder, and here too the callback runs
    // before the return. Only the log tells the two apart.
    EXPECT_EQ(AssetManager::loadAssetBundle([&] { calls.push_back(3); }, "p"), nullptr);
    EXPECT_EQ(calls.back(), 3);
    EXPECT_TRUE(log.contains("[AssetManager](loadAssetBundle) Bundle \"p\" is loaded already"));
}

TEST_F(AssetManagerBundlesTest, UnloadWithoutObjectsKeepsCachedTemplates) {
    bundleFile("p", "assets/bundledassets/Crate.prefab.json", prefab("Crate"));
    // No frame is stepped in this test: the immediate load makes the template available on return.
    AssetManager::loadBundleImmediate("p");
    ASSERT_NE(AssetManager::getAsset("Crate"), nullptr);
    // Passing false drops the bundle but leaves its templates in the cache, so the lookup below
    // still succeeds.
    AssetManager::unloadAssetBundle("p", false);
    EXPECT_TRUE(AssetManager::bundles().empty());
    EXPECT_NE(AssetManager::getAsset("Crate"), nullptr);
    // The cached entry keeps naming its bundle after that bundle has left the list.
    EXPECT_EQ(AssetManager::cachedSource("Crate")->bundleId, "p");
}

}  // namespace
