/*
 * Checks that outfits are priced from a remote factor alone, and that loading drops an outfit
 * lacking its package path while keeping the rest.
 */
#include "app/data/OutfitData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "engine/log.h"

namespace {

class OutfitDataTest : public test::RecordFixture {};

TEST_F(OutfitDataTest, EveryOutfitCostsTenTimesTheFactor) {
    app::OutfitData outfit;
    outfit.baseCost = 999;  // plays no part
    // Ten times the factor, halves rounded to the even neighbour: 12.5 becomes 12 and 13.5 becomes
    // 14.
    const std::pair<float, int> cases[] = {{1.0f, 10}, {1.25f, 12}, {1.35f, 14}};
    for (const auto& [factor, price] : cases) {
        setRemote(app::RemoteSettingsKeys::OutfitPriceFactor, factor);
        EXPECT_EQ(outfit.BaseCost(), price) << factor;
    }
    EXPECT_NE(outfit.SaveData(), nullptr);
}

TEST(OutfitDataLoadTest, AnOutfitWithoutPackageIsLeftOut) {
    app::OutfitManifest outfits;
    eng::LogCapture log;
    // A rejected record does not fail the load: it returns true, logs outfit 1 and keeps outfit 0.
    ASSERT_TRUE(outfits.LoadFromJson(
        R"({"dictionary":{"m_keys":[0,1],"m_values":[{"id":0,"removeHair":true,)"
        R"("assetBundlePath":"avatar/costumes/dj"},{"id":1}]}})",
        "test"));
    ASSERT_NE(outfits.Find(0), nullptr);
    EXPECT_TRUE(outfits.Find(0)->RemoveHair());
    EXPECT_EQ(outfits.Find(1), nullptr);
    EXPECT_TRUE(log.contains("OutfitManifest: outfit 1 has no asset package path"));
    EXPECT_EQ(outfits.Find(0)->SaveData(), nullptr);  // no inventory
}

}  // namespace
