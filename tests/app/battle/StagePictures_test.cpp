// The stage's pictures ship: every truck tier's board background and every
// kingdom's four background layers are real pictures (a declared sprite
// without one falls back to the shared kitchen picture on the board).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/data/Manifests.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite.h"

namespace {

// The environment variable wins when set. Otherwise the path climbs three folders from this source
// file, out of tests/app/battle, to the assets beside tests.
std::filesystem::path stagePicturesAssets() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

TEST(StagePictures, EveryTruckTierHasItsBoardBackgroundPicture) {
    eng::AssetStore store{stagePicturesAssets(), stagePicturesAssets() / "Resources"};
    app::TruckManifest trucks;
    ASSERT_TRUE(trucks.Load(store));
    for (const auto& [id, truck] : trucks.Dictionary()) {
        // The truck's bundle has to be loaded before its sprites can be asked for, and it is
        // released before the next truck's turn.
        ASSERT_TRUE(truck.LoadAssetBundle(store)) << id;
        for (int tier : {1, 2, 3}) {
            const std::optional<eng::Sprite> sprite = truck.GetTruckGameplayBackgroundAsset(tier);
            // A missing sprite ends the test here because the next lines read through it. A sprite
            // that exists but has an empty path is declared without a picture, which the following
            // check catches.
            ASSERT_TRUE(sprite) << id << " tier " << tier;
            EXPECT_FALSE(sprite->path.empty()) << id << " tier " << tier << " has no picture";
            EXPECT_EQ(sprite->width, 1080) << id;
        }
        truck.UnloadAssetBundle();
    }
}

TEST(StagePictures, EveryKingdomLayerIsAPicture) {
    eng::AssetStore store{stagePicturesAssets(), stagePicturesAssets() / "Resources"};
    app::WorldManifest kingdoms;
    ASSERT_TRUE(kingdoms.Load(store));
    for (const auto& [id, kingdom] : kingdoms.Dictionary()) {
        for (const std::string& layer :
             {kingdom.FarBGSpriteName(), kingdom.MidBGSpriteName(), kingdom.MainBGSpriteName(),
              kingdom.ForegroundSpriteName()}) {
            // Unlike the trucks, a kingdom needs no separate load call: asking for a layer loads
            // what it needs, and one unload follows after the fourth layer.
            const std::optional<eng::Sprite> sprite =
                kingdom.LoadAndGetBackgroundSpriteAsset(store, layer);
            ASSERT_TRUE(sprite) << id << " " << layer;
            EXPECT_FALSE(sprite->path.empty()) << id << " " << layer << " has no picture";
        }
        kingdom.UnloadAssetBundle();
    }
}

}  // namespace
