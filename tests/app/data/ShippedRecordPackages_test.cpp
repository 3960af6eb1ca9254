// The art packages the truck, kingdom and city records name all ship: every
// template, board background, background layer, map, frame and level
// background loads without a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/data/Manifests.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/log.h"

namespace {

// The environment variable overrides the path worked out from this source file's own location.
std::filesystem::path recordsAssetsRoot() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

// Loads the three record sets once per test and lets the tests open the packages the records name.
// The records keep opened packages themselves, which is why they are unloaded one by one
// afterwards.
class ShippedRecordPackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(trucks.Load(store) && kingdoms.Load(store) && cities.Load(store));
    }
    // Runs before the members are destroyed, so the packages are let go while the store still
    // exists. It also runs when an ASSERT has ended a test halfway.
    void TearDown() override {
        for (const auto& [id, truck] : trucks.Dictionary())
            truck.UnloadAssetBundle();
        for (const auto& [id, kingdom] : kingdoms.Dictionary())
            kingdom.UnloadAssetBundle();
        for (const auto& [id, city] : cities.Dictionary()) {
            city.UnloadAssetBundle();
            // A city holds two packages, backgrounds and menu, and each has its own unload.
            city.UnloadMenuAssetBundle();
        }
    }

    // Declared before the manifests, so it is destroyed after them.
    eng::AssetStore store{recordsAssetsRoot(), recordsAssetsRoot() / "Resources"};
    app::TruckManifest trucks;
    app::WorldManifest kingdoms;
    app::SinglePlayerCityManifest cities;
};

TEST_F(ShippedRecordPackagesTest, EveryTruckHasItsStageFigureAndBoardBackgrounds) {
    eng::LogCapture log;
    // An empty manifest would skip the loop and pass without checking anything.
    ASSERT_GT(trucks.size(), 0u);
    for (const auto& [id, truck] : trucks.Dictionary()) {
        // Loaded first because the background getter below is given no store of its own to load
        // from.
        std::shared_ptr<const eng::Template> figure = truck.LoadAndGetTruckSpineAsset(store);
        ASSERT_NE(figure, nullptr) << id;
        // A missing component makes at() throw, which fails the test; a missing type reads as an
        // empty string and shows up as a mismatch.
        EXPECT_EQ(figure->root.at("components").at(0).value("type", ""), "TruckSpinePVP") << id;
        for (int tier : {1, 2, 3})
            EXPECT_TRUE(truck.GetTruckGameplayBackgroundAsset(tier)) << id << " tier " << tier;
    }
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;
}

TEST_F(ShippedRecordPackagesTest, EveryKingdomHasItsFourLayers) {
    eng::LogCapture log;
    ASSERT_GT(kingdoms.size(), 0u);
    for (const auto& [id, kingdom] : kingdoms.Dictionary())
        for (const std::string& layer :
             {kingdom.FarBGSpriteName(), kingdom.MidBGSpriteName(), kingdom.MainBGSpriteName(),
              kingdom.ForegroundSpriteName()})
            EXPECT_TRUE(kingdom.LoadAndGetBackgroundSpriteAsset(store, layer))
                << id << " " << layer;
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;
}

TEST_F(ShippedRecordPackagesTest, EveryCityHasItsMapFrameAndLevelBackgrounds) {
    eng::LogCapture log;
    ASSERT_GT(cities.size(), 0u);
    for (const auto& [id, city] : cities.Dictionary()) {
        EXPECT_TRUE(city.LoadAndGetCitySpriteAsset(store, city.RegionMapName())) << id;
        EXPECT_TRUE(city.LoadAndGetCitySpriteAsset(store, city.CityFrameName())) << id;
        // The loop below runs over the backgrounds, so it would not notice a level that has none.
        EXPECT_EQ(city.BgSpriteList().size(), city.FollowerValues().size()) << id;
        for (std::size_t level = 0; level < city.BgSpriteList().size(); ++level)
            EXPECT_TRUE(city.LoadAndGetBackgroundSpriteAsset(store, static_cast<int>(level),
                                                             city.BgSpriteList()[level]))
                << id << " level " << level;
    }
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;
}

}  // namespace
