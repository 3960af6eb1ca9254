/*
 * Tests a city record from its text fields up to its sprites. The first tests cover parsing,
 * clamped lookups and the repairs made while a manifest loads; one checks the link to the saved
 * campaign. The package tests then load art through a city with two separate packages, menu and
 * backgrounds, each with its own cache and unload. They tell cached sprites from fresh ones by
 * rewriting a package with another width between two loads.
 */
#include "app/data/SinglePlayerCityData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RecordPackageFixture.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "engine/assets/asset_package.h"
#include "engine/log.h"

namespace {

TEST(SinglePlayerCityDataTest, FollowerGoalsAndRecipesParseLikeTheCityTable) {
    eng::LogCapture log;
    std::vector<int> goals;
    // An unreadable goal becomes 0 and keeps its place, so the goals after it still belong to
    // their own levels.
    app::SinglePlayerCityData::ParseFollowerValues("100-x-200", goals);
    EXPECT_EQ(goals, (std::vector<int>{100, 0, 200}));
    EXPECT_TRUE(log.contains("Error Follower Value: x, 0"));

    std::vector<int> recipes{9};
    // Here an unreadable entry is dropped instead, since position carries no meaning. The 9
    // already in the list shows that parsing replaces the contents and does not append.
    app::SinglePlayerCityData::ParseUsableRecipes("4:5:x", recipes);
    EXPECT_EQ(recipes, (std::vector<int>{4, 5}));
}

TEST(SinglePlayerCityDataTest, RewardTiersRepeatTheLastAndRewardsAreNeverMissing) {
    app::SinglePlayerCityData city;
    EXPECT_TRUE(city.Rewards().empty());
    EXPECT_EQ(city.GetRewardTierValue(0), 0);
    city.rewardTiers = {50, 100};
    // Tier indexes are clamped to the list: 5 is past the end and gives the last value, -2 gives
    // the first. With no tiers at all the answer is 0, as above.
    EXPECT_EQ(city.GetRewardTierValue(5), 100);
    EXPECT_EQ(city.GetRewardTierValue(-2), 50);
    city.bgSpriteList = {"bg_a", "bg_b"};
    EXPECT_EQ(city.BackgroundSpriteName(1), "bg_b");
    eng::LogCapture log;
    // Backgrounds are not clamped: index 2 is one past the two entries and gives an empty name and
    // a log line.
    EXPECT_EQ(city.BackgroundSpriteName(2), "");
    EXPECT_FALSE(log.lines().empty());
}

TEST(SinglePlayerCityDataTest, ValidationRejectsACityWithoutLevels) {
    app::SinglePlayerCityManifest cities;
    eng::LogCapture log;
    // Loading succeeds even though one record is refused. City 0 is repaired, its -5 goal and -1
    // price both becoming 0, while city 1 has no levels and is left out.
    ASSERT_TRUE(cities.LoadFromJson(
        R"({"dictionary":{"m_keys":[0,1],"m_values":[)"
        R"({"id":0,"followerValues":[100,-5],"diamondsToUnlockCity":-1,"rewardTiers":[150],)"
        R"("rewards":[{"Type":1,"Image":"d","Data":["5"]}],"bgSpriteList":["a","b"]},)"
        R"({"id":1}]}})",
        "test"));
    const app::SinglePlayerCityData* city = cities.Get(0);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->FollowerValues(), (std::vector<int>{100, 0}));
    EXPECT_EQ(city->DiamondsToUnlockCity(), 0);
    ASSERT_EQ(city->Rewards().size(), 1u);
    EXPECT_EQ(city->Rewards()[0].Type, app::REWARD_TYPE::DIAMOND);
    EXPECT_EQ(city->Rewards()[0].Data, std::vector<std::string>{"5"});
    EXPECT_EQ(cities.Find(1), nullptr);
    EXPECT_TRUE(log.contains("SinglePlayerCityManifest: city 1: no levels"));
}

class CitySaveTest : public test::RecordFixture {};

TEST_F(CitySaveTest, SaveDataIsTheCampaignsCityRecord) {
    app::SinglePlayerCityData city;
    city.id = 3;
    // The id is set before this call because it picks the save record; the other fields of the
    // city stay at their defaults.
    app::SinglePlayerCitySaveData* save = city.SaveData();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->ID(), 3);
}

}  // namespace

namespace {

// A city with both packages written at sprite width 100. A test that rewrites a package at 200 can
// then read from the width whether a sprite was cached or loaded again.
class CityPackageTest : public test::RecordPackageFixture {
protected:
    CityPackageTest() {
        harbor.id = 0;
        harbor.regionMapName = "harbor_map";
        harbor.cityFrameName = "harbor_frame";
        harbor.menuSpriteAssetPath = "cities/harbor/menu";
        harbor.backgroundSpriteAssetPath = "cities/harbor/backgrounds";
        // Levels 0 and 1 share a background, so the list has three entries for two sprites.
        harbor.bgSpriteList = {"harbor_bg_1", "harbor_bg_1", "harbor_bg_2"};
        writeMenu(100);
        writeBackgrounds(100);
    }
    void writeMenu(int width) {
        // No field of the city names harbor_flag; it stands for any further sprite in the menu
        // package.
        addPackage("cities/harbor/menu", {}, {"harbor_map", "harbor_frame", "harbor_flag"}, width);
    }
    void writeBackgrounds(int width) {
        addPackage("cities/harbor/backgrounds", {}, {"harbor_bg_1", "harbor_bg_2"}, width);
    }
    // Gives -1 when there is no sprite, which no written width can be mistaken for.
    int menuWidth(std::string_view name) {
        std::optional<eng::Sprite> sprite = harbor.LoadAndGetCitySpriteAsset(store, name);
        return sprite ? sprite->width : -1;
    }
    int bgWidth(int level, std::string_view name) {
        std::optional<eng::Sprite> sprite =
            harbor.LoadAndGetBackgroundSpriteAsset(store, level, name);
        return sprite ? sprite->width : -1;
    }
    app::SinglePlayerCityData harbor;
};

TEST_F(CityPackageTest, MapAndFrameComeFromTheMenuPackageOnly) {
    eng::LogCapture log;
    std::optional<eng::Sprite> map = harbor.LoadAndGetCitySpriteAsset(store, "harbor_map");
    std::optional<eng::Sprite> frame = harbor.LoadAndGetCitySpriteAsset(store, "harbor_frame");
    ASSERT_TRUE(map && frame);
    EXPECT_EQ(map->name, "harbor_map");
    EXPECT_EQ(frame->name, "harbor_frame");
    ASSERT_NE(harbor.MenuAssetBundle(), nullptr);
    EXPECT_EQ(harbor.MenuAssetBundle()->id(), "AssetBundles/cities/harbor/menu");
    // Still null, which shows that menu art does not open the background package.
    EXPECT_EQ(harbor.AssetBundle(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CityPackageTest, TheFrameCacheAnswersOnlyForTheFrame) {
    // Asked for first so that the frame is already cached when the other names come.
    ASSERT_EQ(menuWidth("harbor_frame"), 100);
    // Another sprite of the menu package is that sprite, not the cached frame.
    std::optional<eng::Sprite> flag = harbor.LoadAndGetCitySpriteAsset(store, "harbor_flag");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->name, "harbor_flag");
    std::optional<eng::Sprite> map = harbor.LoadAndGetCitySpriteAsset(store, "harbor_map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->name, "harbor_map");
}

TEST_F(CityPackageTest, MenuSpritesStayCachedUntilTheMenuUnload) {
    ASSERT_EQ(menuWidth("harbor_map"), 100);
    ASSERT_EQ(menuWidth("harbor_frame"), 100);
    writeMenu(200);
    harbor.UnloadAssetBundle();  // the other package: the menu cache stays
    EXPECT_EQ(menuWidth("harbor_map"), 100);
    // Only this unload drops the cached map and frame, so the next loads see the rewritten width
    // of 200.
    harbor.UnloadMenuAssetBundle();
    EXPECT_EQ(harbor.MenuAssetBundle(), nullptr);
    EXPECT_EQ(menuWidth("harbor_map"), 200);
    EXPECT_EQ(menuWidth("harbor_frame"), 200);
}

TEST_F(CityPackageTest, TwoLevelsInARowShowTheirOwnBackgrounds) {
    // Both calls go to the same record with no unload between them, so a cache that ignored the
    // level or name would return the first background again.
    std::optional<eng::Sprite> first =
        harbor.LoadAndGetBackgroundSpriteAsset(store, 1, "harbor_bg_1");
    std::optional<eng::Sprite> next =
        harbor.LoadAndGetBackgroundSpriteAsset(store, 2, "harbor_bg_2");
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first->name, "harbor_bg_1");
    EXPECT_EQ(next->name, "harbor_bg_2");
    EXPECT_EQ(harbor.MenuAssetBundle(), nullptr);
    ASSERT_NE(harbor.AssetBundle(), nullptr);
    EXPECT_EQ(harbor.AssetBundle()->id(), "AssetBundles/cities/harbor/backgrounds");
}

TEST_F(CityPackageTest, OnlyTheLevelsOwnBackgroundIsCached) {
    struct Case {
        const char* what;
        int level;
        const char* name;
        int widthAfterRewrite;  // 100: answered from the cache
    };
    // A sprite is cached only if its name is the list entry at the given level. Index 2 holds
    // harbor_bg_2, so that case stays at 100. Index 0 holds harbor_bg_1 and index 7 is past the
    // three entries, so those two are loaded again and give 200.
    const Case cases[] = {
        {"the level's own entry", 2, "harbor_bg_2", 100},
        {"another level's entry", 0, "harbor_bg_2", 200},
        {"an index past the list", 7, "harbor_bg_2", 200},
    };
    for (const Case& c : cases) {
        // Drops what the previous case cached; otherwise its width would decide this one.
        harbor.UnloadAssetBundle();
        writeBackgrounds(100);
        ASSERT_EQ(bgWidth(c.level, c.name), 100) << c.what;
        writeBackgrounds(200);
        // The package was read before the rewrite: reopen it, keeping any cache.
        harbor.AssetBundle()->unload(true);
        EXPECT_EQ(bgWidth(c.level, c.name), c.widthAfterRewrite) << c.what;
    }
}

TEST_F(CityPackageTest, AMissingPackageLeavesTheArtOutWithOneLine) {
    harbor.backgroundSpriteAssetPath = "cities/nowhere";
    eng::LogCapture log;
    EXPECT_EQ(bgWidth(0, "harbor_bg_1"), -1);
    EXPECT_EQ(bgWidth(1, "harbor_bg_1"), -1);
    EXPECT_TRUE(log.contains(
        "The asset package AssetBundles/cities/nowhere of city 0 background is missing; its art is "
        "left out"));
    // Two loads failed but only one line was written, so a missing package is not reported again
    // for each level.
    EXPECT_EQ(log.lines().size(), 1u);
    // The menu package is a package of its own.
    EXPECT_EQ(menuWidth("harbor_map"), 100);
}

}  // namespace
