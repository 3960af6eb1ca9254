#include "app/data/TruckData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/log.h"

namespace {

namespace keys = app::RemoteSettingsKeys;

TEST(TruckDataTest, TiersPickTheirIconAndBackground) {
    app::TruckData truck;
    truck.tier1Sprite = "t1";
    truck.tier2Sprite = "t2";
    truck.tier3Sprite = "t3";
    truck.gameplayBGAssetName = "bg_pizza";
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
    EXPECT_EQ(truck.BaseCost(), 188);
    // The upgrade ignores the truck's own price.
    EXPECT_EQ(truck.UpgradeCost(), 100);
    const std::pair<int, int> cases[] = {{1, 100}, {2, 200}, {6, 600}};
    for (const auto& [level, cost] : cases)
        EXPECT_EQ(truck.GetUpgradeCost(level), cost) << level;
    truck.SaveData()->setLevel(3);
    EXPECT_EQ(truck.UpgradeCost(), 300);
}

TEST(TruckDataTest, ValidationRepairsNegativeValues) {
    app::TruckManifest trucks;
    eng::LogCapture log;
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
