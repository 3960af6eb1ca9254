// What the kingdoms' reward tiers and kingdom 0's first five matches pay,
// on the game's own kingdom data: items while they are still to be had,
// diamonds once they are owned or missing, the last kingdom without a next
// one, scaled amounts rounded half to even, and nothing for a tier past
// the six.
#include "app/ui/leaderboard/LeaderboardRewards.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/CollectionItemSaveData.h"
#include "app/ui/ShopFixture.h"

namespace {

using app::REWARD_TYPE;
using app::TierReward;
namespace rewards = app::LeaderboardRewards;

// Checks the reward functions against the loaded kingdom data, taking the expected item ids from
// each kingdom's own lists rather than writing them out. What a tier pays depends on the kingdom,
// the tier, the scale factor and whether the item is already owned in the save. Ownership is
// therefore set through own before the call whose result it should change. An empty result means
// that nothing is paid.
class LeaderboardRewardsTest : public test::ShopFixture {
protected:
    LeaderboardRewardsTest() { load(); }
    // A reference into the shared database: a test that wants to change a kingdom has to take a
    // copy. An unknown id would dereference null.
    const app::WorldData& kingdom(int id) { return *app::Database::Kingdoms().get(id); }
    static void own(app::CollectionItemSaveData* save) {
        // A failed ASSERT leaves only this helper, not the calling test, but it does keep setOwned
        // from running on a null save.
        ASSERT_TRUE(save);
        save->setOwned(true);
    }
};

TEST_F(LeaderboardRewardsTest, KingdomZerosLadder) {
    const app::WorldData& k0 = kingdom(0);
    const struct {
        int tier;
        TierReward reward;
    } cases[] = {
        {0, {REWARD_TYPE::COIN, {10}}},
        {1, {REWARD_TYPE::KINGDOM, {1, 100}}},
        {2, {REWARD_TYPE::COIN, {100}}},
        {3, {REWARD_TYPE::OUTFIT, {k0.RewardsOutfitIDs()[0]}}},
        {4, {REWARD_TYPE::RECIPE, {k0.RewardsRecipeIDs()[0]}}},
        {5, {REWARD_TYPE::TRUCK, {k0.RewardsTruckIDs()[1]}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewards::IntroWorldRewards(k0, c.tier, 1.0f), c.reward) << c.tier;
    // A factor of 1.25: 12.5 coins round to the even 12, 125 stays.
    EXPECT_EQ(rewards::IntroWorldRewards(k0, 0, 1.25f), (TierReward{REWARD_TYPE::COIN, {12}}));
    // In a kingdom reward the first value is the kingdom's id and the second the amount: 100 times
    // 1.25 gives 125, while the id stays 1.
    EXPECT_EQ(rewards::IntroWorldRewards(k0, 1, 1.25f),
              (TierReward{REWARD_TYPE::KINGDOM, {1, 125}}));
}

TEST_F(LeaderboardRewardsTest, OwnedItemsAreReplacedByTheirTiersDiamonds) {
    const app::WorldData& k0 = kingdom(0);
    // These are the very list entries that tiers 3, 4 and 5 would pay, so each of those tiers has
    // to fall back to its own sum of 15, 20 or 25 diamonds.
    own(app::Database::Outfits().get(k0.RewardsOutfitIDs()[0])->SaveData());
    own(app::Database::Recipes().get(k0.RewardsRecipeIDs()[0])->SaveData());
    own(app::Database::Trucks().get(k0.RewardsTruckIDs()[1])->SaveData());
    EXPECT_EQ(rewards::IntroWorldRewards(k0, 3, 1.0f), (TierReward{REWARD_TYPE::DIAMOND, {15}}));
    EXPECT_EQ(rewards::IntroWorldRewards(k0, 4, 1.0f), (TierReward{REWARD_TYPE::DIAMOND, {20}}));
    EXPECT_EQ(rewards::IntroWorldRewards(k0, 5, 1.0f), (TierReward{REWARD_TYPE::DIAMOND, {25}}));
}

TEST_F(LeaderboardRewardsTest, OtherKingdomsLadders) {
    // Unlike in kingdom 0, the recipe comes before the outfit here, the next kingdom opens at tier
    // 2 instead of 1, and the truck is the first in the list.
    const app::WorldData& k1 = kingdom(1);
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 0, 1.0f, 7), (TierReward{REWARD_TYPE::COIN, {100}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 1, 1.0f, 7),
              (TierReward{REWARD_TYPE::DIAMOND, {5}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 2, 1.0f, 7),
              (TierReward{REWARD_TYPE::KINGDOM, {2, 100}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 3, 1.0f, 7),
              (TierReward{REWARD_TYPE::RECIPE, {k1.RewardsRecipeIDs()[0]}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 4, 1.0f, 7),
              (TierReward{REWARD_TYPE::OUTFIT, {k1.RewardsOutfitIDs()[0]}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k1, 5, 1.0f, 7),
              (TierReward{REWARD_TYPE::TRUCK, {k1.RewardsTruckIDs()[0]}}));
    // The last kingdom has no next one: its tier 2 pays diamonds.
    EXPECT_EQ(rewards::DefaultWorldRewards(kingdom(6), 2, 1.0f, 7),
              (TierReward{REWARD_TYPE::DIAMOND, {10}}));
}

TEST_F(LeaderboardRewardsTest, AKingdomWithoutARewardOutfitOffersItsSecondTruck) {
    // A copy, so that emptying its lists does not change the kingdom data the other calls read.
    app::WorldData k5 = kingdom(5);
    k5.rewardsOutfitIDs.clear();
    k5.rewardsTruckIDs = {k5.RewardsTruckIDs()[0]};  // one truck listed
    // With neither an outfit nor a second truck, tier 4 pays the same 20 diamonds as for an owned
    // item, while tier 5 still gives the only truck.
    EXPECT_EQ(rewards::DefaultWorldRewards(k5, 4, 1.0f, 7),
              (TierReward{REWARD_TYPE::DIAMOND, {20}}));
    EXPECT_EQ(rewards::DefaultWorldRewards(k5, 5, 1.0f, 7),
              (TierReward{REWARD_TYPE::TRUCK, {k5.RewardsTruckIDs()[0]}}));
    // The second entry is borrowed from kingdom 6 so that it is a real truck id. Tier 4 must now
    // offer that one instead of diamonds.
    k5.rewardsTruckIDs = {k5.RewardsTruckIDs()[0], kingdom(6).RewardsTruckIDs()[0]};
    EXPECT_EQ(rewards::DefaultWorldRewards(k5, 4, 1.0f, 7),
              (TierReward{REWARD_TYPE::TRUCK, {kingdom(6).RewardsTruckIDs()[0]}}));
}

TEST_F(LeaderboardRewardsTest, ATierPastTheSixPaysNothing) {
    // The valid tiers are 0 to 5, so this takes the nearest value on either side and one further
    // out.
    for (int tier : {-1, 6, 7}) {
        EXPECT_FALSE(rewards::IntroWorldRewards(kingdom(0), tier, 1.0f)) << tier;
        EXPECT_FALSE(rewards::DefaultWorldRewards(kingdom(2), tier, 1.0f, 7)) << tier;
    }
}

TEST_F(LeaderboardRewardsTest, TheFirstFiveMatchesGifts) {
    const app::WorldData& k0 = kingdom(0);
    auto truckOwned = [](int id) { return app::Database::Trucks().get(id)->SaveData()->Owned(); };
    // The first match gives the first default truck not yet owned.
    std::optional<int> firstFree;
    // Which default trucks are owned depends on the loaded save, so the expected id is searched
    // for in the order 0, 1, 2. If all three are owned, the truck check is skipped.
    for (int id : {0, 1, 2})
        if (!firstFree && !truckOwned(id)) firstFree = id;
    if (firstFree) {
        EXPECT_EQ(rewards::FirstGamesGift(k0, 1), (TierReward{REWARD_TYPE::TRUCK, {*firstFree}}));
    }
    // With every default truck owned, the first match has none left to give and pays 5 diamonds
    // instead.
    for (int id : {0, 1, 2})
        own(app::Database::Trucks().get(id)->SaveData());
    EXPECT_EQ(rewards::FirstGamesGift(k0, 1), (TierReward{REWARD_TYPE::DIAMOND, {5}}));
    EXPECT_EQ(rewards::FirstGamesGift(k0, 2), (TierReward{REWARD_TYPE::DIAMOND, {5}}));
    EXPECT_EQ(rewards::FirstGamesGift(k0, 3),
              (TierReward{REWARD_TYPE::TRUCK, {k0.RewardsTruckIDs()[0]}}));
    EXPECT_EQ(rewards::FirstGamesGift(k0, 4), (TierReward{REWARD_TYPE::DIAMOND, {10}}));
    EXPECT_EQ(rewards::FirstGamesGift(k0, 5), (TierReward{REWARD_TYPE::COIN, {500}}));
    // Matches are counted from 1, so 0 and 6 lie just outside the five gifts. The last check shows
    // that the same first match pays nothing in kingdom 1.
    for (int games : {0, 6})
        EXPECT_FALSE(rewards::FirstGamesGift(k0, games)) << games;
    EXPECT_FALSE(rewards::FirstGamesGift(kingdom(1), 1));
}

}  // namespace
