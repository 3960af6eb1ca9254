/*
 * Covers a kingdom record from its parsing to its art: idle minutes, star thresholds scaled by
 * remote factors, text parsers, repair on load, and background layers read from an asset package.
 * Numbers are computed from the record's id and the current remote settings, so a changed setting
 * shows in the next call. The first layer request opens the package, and found layers stay cached
 * in the record until it is unloaded.
 */
#include "app/data/WorldData.h"

#include <gtest/gtest.h>

#include "app/data/Database.h"
#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RecordPackageFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "engine/assets/asset_package.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace {

// Records made here carry just an id. That is enough for idle minutes and save data, which depend
// on the id and not on which record object asks.
app::WorldData kingdom(int id) {
    app::WorldData record;
    record.id = id;
    return record;
}

TEST(WorldDataTest, IdleMinutesWithoutADatabaseUseTheDefaultBase) {
    // Id 0 would give zero minutes; the floor lifts it to 1.
    EXPECT_DOUBLE_EQ(kingdom(0).GetIdleMinutes(), 1.0);
    EXPECT_DOUBLE_EQ(kingdom(3).GetIdleMinutes(), 3.0);
    EXPECT_EQ(kingdom(3).SaveData(), nullptr);
}

TEST(WorldDataTest, IdleMinutesAreIdTimesTheRemoteBaseAndAtLeastOne) {
    eng::World world;
    app::DatabaseServices services;
    platform::InProcessRemoteSettings remote;
    services.remoteSettings = &remote;
    world.createObject("Data")->addComponent<app::Database>(services);
    app::RemoteSettingsData& settings = *app::Database::RemoteSettingsData();

    struct Case {
        int base;
        int id;
        double minutes;
    };
    // Base 5 with id 2 gives 10. The products 5 × 0 = 0, 0 × 4 = 0 and -2 × 3 = -6 fall below the
    // floor and become 1, so a bad remote value cannot produce a zero or negative wait.
    const Case cases[] = {{1, 0, 1},  {1, 3, 3}, {1, 6, 6}, {5, 0, 1},
                          {5, 2, 10}, {0, 4, 1}, {-2, 3, 1}};
    for (const auto& c : cases) {
        remote.set("IDLE_game_base_time_minutes", c.base);
        // The settings record is handed the source again after each change, so that the next
        // calculation sees this case's base.
        settings.OnRemoteSettingsUpdated(remote);
        EXPECT_DOUBLE_EQ(kingdom(c.id).GetIdleMinutes(), c.minutes)
            << "base " << c.base << ", kingdom " << c.id;
    }
}

TEST(WorldDataTest, SaveDataIsTheKingdomsProgressRecord) {
    eng::World world;
    world.createObject("Data")->addComponent<app::Database>();
    app::KingdomSaveData* progress = kingdom(2).SaveData();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->ID(), 2);
    // Two separate temporary records with the same id reach one stored object, so the progress
    // belongs to the database and not to the static record.
    EXPECT_EQ(kingdom(2).SaveData(), progress);
}

}  // namespace

namespace {

namespace keys = app::RemoteSettingsKeys;

class KingdomScalingTest : public test::RecordFixture {};

TEST_F(KingdomScalingTest, ThresholdsScaleByTheKingdomsProgressionFactor) {
    app::WorldData record = kingdom(2);
    record.rewardTiers = {10, 25, 50};
    record.starsNeededToProgress = 20;
    // The key number is the kingdom id plus one: kingdom 2 is scaled by factor 3.
    setRemote(keys::ProgressionScaleFactor(3), 1.5f);
    // The tiers become 15, 37.5 rounded to 38, and 75. An index past the end takes the last tier
    // and a negative one takes the first, so callers get a threshold for either.
    const std::pair<int, int> cases[] = {{0, 15}, {1, 38}, {2, 75}, {3, 75}, {9, 75}, {-1, 15}};
    for (const auto& [index, stars] : cases)
        EXPECT_EQ(record.GetRewardTierValue(index), stars) << index;
    EXPECT_EQ(record.StarsNeededToProgress(), 30);
    // 20 × 1.25 is 25. The same record answers with the new factor, so the scaled value must not
    // be stored in it.
    setRemote(keys::ProgressionScaleFactor(3), 1.25f);
    EXPECT_EQ(record.StarsNeededToProgress(), 25);
}

TEST(WorldDataParseTest, RewardTiersKeepEmptyPiecesAsZero) {
    struct Case {
        const char* text;
        std::vector<int> tiers;
        int errors;
    };
    // The empty piece between the two dashes keeps its place as 0, so the tiers after it do not
    // shift. An empty text counts as one empty piece and gives a single 0; each empty piece logs
    // one error.
    const Case cases[] = {{"10-25-50", {10, 25, 50}, 0}, {"10--50", {10, 0, 50}, 1}, {"", {0}, 1}};
    for (const auto& c : cases) {
        eng::LogCapture log;
        // The leftover 99 must vanish: the parser replaces the list and does not append to it.
        std::vector<int> tiers{99};
        app::WorldData::ParseRewardTiers(c.text, tiers);
        EXPECT_EQ(tiers, c.tiers) << c.text;
        EXPECT_EQ(log.count("Error reward tier."), c.errors) << c.text;
    }
}

TEST(WorldDataParseTest, SeasoningCostsAndRewardIds) {
    eng::LogCapture log;
    std::vector<app::SeasoningTypeAndCost> costs;
    // Each group shows one rule. The lower-case ketchup still matches its type, Basil without a
    // cost gets 0 and one error, and the unrecognised Pepper becomes None but keeps its cost of 2.
    app::WorldData::ParseTypeAndCost("[ketchup:5][Basil][Pepper:2]", costs);
    const std::vector<app::SeasoningTypeAndCost> expected{{app::SeasoningTileType::Ketchup, 5},
                                                          {app::SeasoningTileType::Basil, 0},
                                                          {app::SeasoningTileType::None, 2}};
    EXPECT_EQ(costs, expected);
    EXPECT_EQ(log.count("Error parsing cost."), 1);
    EXPECT_EQ(log.count("Error parsing seasoning tile type."), 1);

    std::vector<int> ids{1};
    // Unlike a reward tier, a piece that is no number is dropped and not kept as 0, because a 0
    // here would read as a real id. The old content is replaced here too, even by an empty text.
    app::WorldData::ParseRewardIDs("3:x:7", ids);
    EXPECT_EQ(ids, (std::vector<int>{3, 7}));
    app::WorldData::ParseRewardIDs("", ids);
    EXPECT_TRUE(ids.empty());
}

TEST(WorldDataValidateTest, RepairsWhatTheIdleGameAndLadderNeed) {
    app::WorldManifest kingdoms;
    eng::LogCapture log;
    // Four repairs in one record: the truck level 9 is cut to 7, the empty tier list gets a single
    // 0 so that there is a tier to read, the cost -3 becomes 0, and the entry with tile type 12 is
    // removed whole.
    ASSERT_TRUE(kingdoms.LoadFromJson(
        R"({"dictionary":{"m_keys":[4],"m_values":[{"id":4,"aiTruckLevel":9,"rewardTiers":[],)"
        R"("seasoningTypeAndCostList":[{"tileType":1,"cost":-3},{"tileType":12,"cost":2}]}]}})",
        "test"));
    const app::WorldData* record = kingdoms.Get(4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RewardTiers(), std::vector<int>{0});
    EXPECT_EQ(record->AITruckLevel(), 7);
    ASSERT_EQ(record->SeasoningTypeAndCostList().size(), 1u);
    EXPECT_EQ(record->SeasoningTypeAndCostList()[0].Cost(), 0);
    EXPECT_TRUE(log.containsPart("idle cost names no seasoning (12); dropped"));
}

}  // namespace

namespace {

class KingdomPackageTest : public test::RecordPackageFixture {
protected:
    KingdomPackageTest() {
        pasta.id = 0;
        pasta.backgroundSpriteAssetPath = "kingdoms/pasta";
        pasta.farBGSpriteName = "pasta_bg_far";
        pasta.midBGSpriteName = "pasta_bg_mid";
        pasta.mainBGSpriteName = "pasta_bg_main";
        pasta.foregroundSpriteName = "pasta_bg_fg";
        writeLayers(100);
    }
    // Writes the same four sprites again at another width, so that the width tells which version
    // of the package a layer was read from.
    void writeLayers(int width) {
        addPackage("kingdoms/pasta", {},
                   {"pasta_bg_far", "pasta_bg_mid", "pasta_bg_main", "pasta_bg_fg"}, width);
    }
    // Gives -1 for a missing layer, a value no written width uses, so a failed load cannot pass as
    // a match.
    int width(std::string_view layer) {
        std::optional<eng::Sprite> sprite = pasta.LoadAndGetBackgroundSpriteAsset(store, layer);
        return sprite ? sprite->width : -1;
    }
    app::WorldData pasta;
};

TEST_F(KingdomPackageTest, TheFirstLayerRequestOpensThePackage) {
    eng::LogCapture log;
    EXPECT_EQ(pasta.AssetBundle(), nullptr);
    for (const std::string& layer : {pasta.farBGSpriteName, pasta.midBGSpriteName,
                                     pasta.mainBGSpriteName, pasta.foregroundSpriteName}) {
        std::optional<eng::Sprite> sprite = pasta.LoadAndGetBackgroundSpriteAsset(store, layer);
        ASSERT_TRUE(sprite) << layer;
        EXPECT_EQ(sprite->name, layer);
    }
    ASSERT_NE(pasta.AssetBundle(), nullptr);
    EXPECT_EQ(pasta.AssetBundle()->id(), "AssetBundles/kingdoms/pasta");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(KingdomPackageTest, LayersStayCachedUntilTheUnload) {
    EXPECT_EQ(width("pasta_bg_far"), 100);
    writeLayers(200);
    // The far layer answers from its cache; the package itself stays as read.
    EXPECT_EQ(width("pasta_bg_far"), 100);
    // The unload has to clear the cached layers as well as the package; otherwise the old width of
    // 100 would still come back below.
    pasta.UnloadAssetBundle();
    EXPECT_EQ(pasta.AssetBundle(), nullptr);
    EXPECT_EQ(width("pasta_bg_far"), 200);
    EXPECT_NE(pasta.AssetBundle(), nullptr);
}

TEST_F(KingdomPackageTest, MissingSpriteOrPackageGivesNone) {
    struct Case {
        const char* path;
        const char* sprite;
        const char* logged;
    };
    const Case cases[] = {
        {"kingdoms/pasta", "pasta_bg_sky", "Loaded asset pasta_bg_sky is null."},
        {"kingdoms/choco", "pasta_bg_far",
         "The asset package AssetBundles/kingdoms/choco of kingdom 0 is missing; its art is left "
         "out"},
        {"/kingdoms/pasta", "pasta_bg_far", "Refused kingdom 0 asset package path"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so a package or cached layer from one path cannot answer for the
        // next.
        app::WorldData record = pasta;
        record.backgroundSpriteAssetPath = c.path;
        eng::LogCapture log;
        EXPECT_FALSE(record.LoadAndGetBackgroundSpriteAsset(store, c.sprite)) << c.path;
        EXPECT_TRUE(log.containsPart(c.logged)) << c.path;
        // Asked again (every frame a screen is rebuilt, say): no second line.
        EXPECT_FALSE(record.LoadAndGetBackgroundSpriteAsset(store, c.sprite)) << c.path;
        // The one-line limit is checked for the two package failures. In the first case the
        // package opens and just the sprite is missing, and its line count is left unchecked.
        if (std::string(c.path) != "kingdoms/pasta") {
            EXPECT_EQ(log.lines().size(), 1u) << c.path;
        }
        record.UnloadAssetBundle();
    }
}

}  // namespace
