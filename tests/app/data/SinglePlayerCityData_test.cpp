#include "app/data/SinglePlayerCityData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "engine/log.h"

namespace {

TEST(SinglePlayerCityDataTest, FollowerGoalsAndRecipesParseLikeTheCityTable) {
    eng::LogCapture log;
    std::vector<int> goals;
    app::SinglePlayerCityData::ParseFollowerValues("100-x-200", goals);
    EXPECT_EQ(goals, (std::vector<int>{100, 0, 200}));
    EXPECT_TRUE(log.contains("Error Follower Value: x, 0"));

    std::vector<int> recipes{9};
    app::SinglePlayerCityData::ParseUsableRecipes("4:5:x", recipes);
    EXPECT_EQ(recipes, (std::vector<int>{4, 5}));
}

TEST(SinglePlayerCityDataTest, RewardTiersRepeatTheLastAndRewardsAreNeverMissing) {
    app::SinglePlayerCityData city;
    EXPECT_TRUE(city.Rewards().empty());
    EXPECT_EQ(city.GetRewardTierValue(0), 0);
    city.rewardTiers = {50, 100};
    EXPECT_EQ(city.GetRewardTierValue(5), 100);
    EXPECT_EQ(city.GetRewardTierValue(-2), 50);
    city.bgSpriteList = {"bg_a", "bg_b"};
    EXPECT_EQ(city.BackgroundSpriteName(1), "bg_b");
    eng::LogCapture log;
    EXPECT_EQ(city.BackgroundSpriteName(2), "");
    EXPECT_FALSE(log.lines().empty());
}

TEST(SinglePlayerCityDataTest, ValidationRejectsACityWithoutLevels) {
    app::SinglePlayerCityManifest cities;
    eng::LogCapture log;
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
    app::SinglePlayerCitySaveData* save = city.SaveData();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->ID(), 3);
}

}  // namespace
