/*
 * Checks how AssetManager serves resource files: batches that preload prefabs and sprite sheets,
 * direct sprite lookup by index, and plain text. A batch is opened with a callback, filled through
 * the load calls, and then finished by stepping frames; nothing completes inside the call that
 * queued it. What a batch has cached is skipped by a later one, which the tests read from its
 * pending count.
 */
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "pw/assets/AssetFixture.h"

namespace {

using pw::AssetManager;
using pw::SpriteIndex;

class AssetManagerResourcesTest : public test::AssetFixture {};

TEST_F(AssetManagerResourcesTest, EmptyBatchCompletesOnceOnTheNextFrame) {
    int calls = 0;
    auto batch = AssetManager::startAsync([&] { ++calls; });
    // With nothing queued there is no fraction to report, so the result is NaN. NaN is unequal
    // even to itself, hence isnan instead of an equality check.
    EXPECT_TRUE(std::isnan(batch->percentComplete()));
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(batch->isComplete());
    // Further frames must not run the callback again for a batch that has already completed.
    frame(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetManagerResourcesTest, PrefabBatchCachesTemplatesAndSkipsCachedNames) {
    resource("Prefabs/Coin.prefab.json", prefab("Coin"));
    resource("Prefabs/readme.txt", "not a template");
    int calls = 0;
    auto batch = AssetManager::startAsync([&] { ++calls; });
    AssetManager::loadPrefabAsync(*batch, "Prefabs/Coin");
    AssetManager::loadPrefabAsync(*batch, "Prefabs/readme");
    EXPECT_FLOAT_EQ(batch->percentComplete(), 0.0f);
    // Queuing alone caches nothing; the template appears once frames have run.
    EXPECT_EQ(AssetManager::cachedSource("Prefabs/Coin"), nullptr);
    frame(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(batch->percentComplete(), 1.0f);
    ASSERT_NE(AssetManager::cachedSource("Prefabs/Coin"), nullptr);
    EXPECT_EQ(AssetManager::cachedSource("Prefabs/Coin")->bundleId, "");
    EXPECT_EQ(AssetManager::getAsset("Prefabs/Coin")->name(), "Coin");

    // Not a template: cached empty, so getAsset gives nothing and does not look again.
    eng::LogCapture log;
    EXPECT_EQ(AssetManager::getAsset("Prefabs/readme"), nullptr);
    EXPECT_FALSE(log.contains("UNABLE TO LOAD ASSET "));

    auto next = AssetManager::startAsync([] {});
    AssetManager::loadPrefabAsync(*next, "Prefabs/Coin");
    // The template is already cached, so the second batch has nothing to wait for.
    EXPECT_EQ(next->pendingCount(), 0u);
}

TEST_F(AssetManagerResourcesTest, SpritesByIndexIntoTheirSheet) {
    resource("Sprites/sheet.png", png(64, 32));
    resource("Sprites/sprites.json", R"({"sprites": [
        {"name": "left", "image": "sheet.png", "area": [0, 0, 32, 32]},
        {"name": "right", "image": "sheet.png", "area": [32, 0, 32, 32]}]})");
    resource("Sprites/single.png", png(16, 16));
    // The sheet is 64 wide and cut into two areas of 32, so index 1 is the area starting at x =
    // 32.
    SpriteIndex right("Sprites/sheet", 1);
    EXPECT_EQ(AssetManager::getSprite(&right)->name, "right");
    SpriteIndex single("Sprites/single", 0);
    EXPECT_EQ(AssetManager::getSprite(&single)->width, 16);

    eng::LogCapture log;
    // The sheet has indices 0 and 1, so 2 is the first one past its end. All four cases give an
    // empty optional without logging.
    const SpriteIndex empty("", 0), missing("Sprites/none", 0), past("Sprites/sheet", 2);
    for (const SpriteIndex* none :
         std::initializer_list<const SpriteIndex*>{nullptr, &empty, &missing, &past})
        EXPECT_FALSE(AssetManager::getSprite(none).has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetManagerResourcesTest, SpriteBatchCachesTheSheet) {
    resource("Sprites/single.png", png(16, 16));
    bool done = false;
    auto batch = AssetManager::startAsync([&] { done = true; });
    AssetManager::loadSpriteAsync(*batch, SpriteIndex("Sprites/single", 0));
    // An empty name queues nothing, so the count below is 1 and not 2.
    AssetManager::loadSpriteAsync(*batch, SpriteIndex("", 0));
    EXPECT_EQ(batch->pendingCount(), 1u);
    frame(3);
    EXPECT_TRUE(done);
    auto next = AssetManager::startAsync([] {});
    AssetManager::loadSpriteAsync(*next, SpriteIndex("Sprites/single", 0));
    EXPECT_EQ(next->pendingCount(), 0u);
}

TEST_F(AssetManagerResourcesTest, TextResourceOrLoggedEmptyText) {
    resource("Data/motd.txt", "hello");
    EXPECT_EQ(AssetManager::loadResourceText("Data/motd"), "hello");
    eng::LogCapture log;
    EXPECT_EQ(AssetManager::loadResourceText("Data/none"), "");
    EXPECT_TRUE(
        log.contains("[PWAssetManager](getText) No text file named 'Data/none' in "
                     "resources folder!"));
}

}  // namespace
