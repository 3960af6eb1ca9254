/*
 * Exercises a truck record in two halves: its plain data, meaning tier art names, prices and
 * repair on load, and the asset package its art comes from. The package half depends on order. A
 * template request opens the package and the record keeps it, background requests read from that
 * kept package without opening one, and an unload drops it again. Failures come back as a null or
 * empty result together with a log line, so those tests capture the log before they make the call.
 */
#include "app/data/TruckData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RecordPackageFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/template.h"
#include "engine/log.h"

namespace {

namespace keys = app::RemoteSettingsKeys;

TEST(TruckDataTest, TiersPickTheirIconAndBackground) {
    app::TruckData truck;
    truck.tier1Sprite = "t1";
    truck.tier2Sprite = "t2";
    truck.tier3Sprite = "t3";
    truck.gameplayBGAssetName = "bg_pizza";
    // Tiers 0 and 4 lie outside the three sprites and both fall back to the first one, so a bad
    // tier still shows a truck.
    const std::pair<int, const char*> cases[] = {
        {0, "t1"}, {1, "t1"}, {2, "t2"}, {3, "t3"}, {4, "t1"}};
    for (const auto& [tier, sprite] : cases)
        EXPECT_EQ(truck.GetSprite(tier), sprite) << tier;
    EXPECT_EQ(truck.GameplayBackgroundName(2), "bg_pizza_t2");
}

class TruckPriceTest : public test::RecordFixture {};

TEST_F(TruckPriceTest, PricesAndUpgradesFollowTheRemoteFactors) {
    app::TruckData truck;
    truck.id = 5;
    truck.baseCost = 125;
    setRemote(keys::TruckPriceFactor, 1.5f);
    // 125 × 1.5 is 187.5, and the half goes up to 188.
    EXPECT_EQ(truck.BaseCost(), 188);
    // The upgrade ignores the truck's own price.
    EXPECT_EQ(truck.UpgradeCost(), 100);
    // The cost grows by 100 a level, and the 1.5 price factor set above is still active while
    // these numbers hold.
    const std::pair<int, int> cases[] = {{1, 100}, {2, 200}, {6, 600}};
    for (const auto& [level, cost] : cases)
        EXPECT_EQ(truck.GetUpgradeCost(level), cost) << level;
    // Without an argument the cost comes from the saved level: a fresh save gave 100 above, and
    // level 3 now gives 300.
    truck.SaveData()->setLevel(3);
    EXPECT_EQ(truck.UpgradeCost(), 300);
}

TEST(TruckDataTest, ValidationRepairsNegativeValues) {
    app::TruckManifest trucks;
    eng::LogCapture log;
    // The load succeeds although two values are out of range: validation replaces them instead of
    // rejecting the record. The lookup below goes through the constant, so it has to match key 101
    // in this text.
    ASSERT_TRUE(trucks.LoadFromJson(
        R"({"dictionary":{"m_keys":[101],"m_values":[{"id":101,"baseCost":-5,"defaultRecipeID":-1}]}})",
        "test"));
    const app::TruckData* truck = trucks.Get(app::TruckData::kSinglePlayerTruckID);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->baseCost, 0);
    EXPECT_EQ(truck->DefaultRecipeID(), 0);
    EXPECT_TRUE(log.contains("TruckManifest: truck 101: defaultRecipeID -1 is no recipe; using 0"));
}

}  // namespace

namespace {

class TruckPackageTest : public test::RecordPackageFixture {
protected:
    TruckPackageTest() {
        truck.id = 0;
        truck.animationAssetName = "truck_pizza";
        truck.gameplayBGAssetName = "bg_pizza";
        // The path is written with capitals while the package is added in lower case; the request
        // has to bridge the two, and the id checked later is the lower-case form.
        truck.animationAssetPath = "Trucks/Pizza";
        // Backgrounds exist for tiers 1 to 3 and no others, which leaves tier 4 as the
        // missing-sprite case.
        addPackage("trucks/pizza", {"truck_pizza"}, {"bg_pizza_t1", "bg_pizza_t2", "bg_pizza_t3"});
    }
    app::TruckData truck;
};

TEST_F(TruckPackageTest, BackgroundsWaitForTheTemplateRequestToOpenThePackage) {
    eng::LogCapture log;
    EXPECT_FALSE(truck.GetTruckGameplayBackgroundAsset(1));
    EXPECT_TRUE(log.contains(
        "Cannot load truck gameplay background for bg_pizza without loading asset bundle first"));
    EXPECT_EQ(truck.AssetBundle(), nullptr);
    EXPECT_TRUE(store.loadedPackages().empty());
}

TEST_F(TruckPackageTest, TheTemplateRequestOpensThePackageForTheBackgrounds) {
    eng::LogCapture log;
    std::shared_ptr<const eng::Template> figure = truck.LoadAndGetTruckAnimationAsset(store);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->name, "truck_pizza");
    EXPECT_EQ(truck.LoadAndGetTruckSpineAsset(store), figure);  // the template, not a copy
    ASSERT_NE(truck.AssetBundle(), nullptr);
    EXPECT_EQ(truck.AssetBundle()->id(), "AssetBundles/trucks/pizza");
    for (int tier : {1, 2, 3}) {
        std::optional<eng::Sprite> bg = truck.GetTruckGameplayBackgroundAsset(tier);
        ASSERT_TRUE(bg) << tier;
        EXPECT_EQ(bg->name, "bg_pizza_t" + std::to_string(tier));
    }
    EXPECT_TRUE(log.lines().empty());
    // Tier 4 is not clamped here as it is for the icon: the name becomes bg_pizza_t4, which the
    // open package does not hold.
    EXPECT_FALSE(truck.GetTruckGameplayBackgroundAsset(4));
    EXPECT_TRUE(log.contains("Loaded asset bg_pizza_t4 is null."));
}

TEST_F(TruckPackageTest, MissingTemplateOrPackageGivesNoneWithALogLine) {
    struct Case {
        const char* path;
        const char* templateName;
        const char* logged;
        // Tells a missing template from a missing package. In the first case the package opens and
        // stays with the record even though the template inside it was not found.
        bool opened;
    };
    const Case cases[] = {
        {"trucks/pizza", "truck_taco", "Loaded asset truck_taco is null.", true},
        {"trucks/taco", "truck_taco",
         "The asset package AssetBundles/trucks/taco of truck 0 is missing; its art is left out",
         false},
        {"../trucks/pizza", "truck_pizza",
         "Refused truck 0 asset package path '../trucks/pizza': it must stay inside its folder",
         false},
    };
    for (const Case& c : cases) {
        // The fixture's truck has opened nothing, so each case starts from a copy without a
        // package.
        app::TruckData record = truck;
        record.animationAssetPath = c.path;
        record.animationAssetName = c.templateName;
        // A new capture per case keeps a line logged by an earlier case from satisfying this one.
        eng::LogCapture log;
        EXPECT_EQ(record.LoadAndGetTruckAnimationAsset(store), nullptr) << c.path;
        EXPECT_TRUE(log.contains(c.logged)) << c.path;
        EXPECT_EQ(record.AssetBundle() != nullptr, c.opened) << c.path;
        record.UnloadAssetBundle();
    }
}

TEST_F(TruckPackageTest, UnloadDropsThePackageUntilTheNextTemplateRequest) {
    ASSERT_NE(truck.LoadAndGetTruckAnimationAsset(store), nullptr);
    // Holding a pointer keeps the old package object alive after the unload. Its state can then
    // still be asked, and the reopened package cannot land at the same address and pass for the
    // old one.
    const std::shared_ptr<eng::AssetPackage> package = truck.AssetBundle();
    truck.UnloadAssetBundle();
    EXPECT_EQ(truck.AssetBundle(), nullptr);
    EXPECT_FALSE(package->isLoaded());
    eng::LogCapture log;
    EXPECT_FALSE(truck.GetTruckGameplayBackgroundAsset(2));
    EXPECT_TRUE(log.containsPart("without loading asset bundle first"));
    ASSERT_NE(truck.LoadAndGetTruckAnimationAsset(store), nullptr);
    EXPECT_NE(truck.AssetBundle(), package);
    EXPECT_TRUE(truck.GetTruckGameplayBackgroundAsset(2));
}

TEST_F(TruckPackageTest, ACopiedRecordOpensItsOwnPackage) {
    ASSERT_NE(truck.LoadAndGetTruckAnimationAsset(store), nullptr);
    // The copy is taken while the package is open, so the null below shows that the copy takes the
    // data fields but not the open package.
    const app::TruckData copy = truck;
    EXPECT_EQ(copy.AssetBundle(), nullptr);
    EXPECT_EQ(copy.animationAssetPath, truck.animationAssetPath);
}

}  // namespace
