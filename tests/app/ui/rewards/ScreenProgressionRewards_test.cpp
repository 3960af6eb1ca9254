// The reward reveal grants the unlocks and stock it is given, one at a
// time, and names what an unlock unlocks.
#include "app/ui/ScreenProgressionRewards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/data/Database.h"
#include "app/data/SeasoningTileType.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "engine/ui/label.h"

namespace {

using app::REWARD_TYPE;
using app::ScreenProgressionRewards;

class RewardRevealTest : public test::EconomyFixture {};

TEST_F(RewardRevealTest, KingdomCityAndSeasoningRewardsAreGrantedInTurn) {
    using app::SeasoningTileType;
    auto& campaign = *app::Database::SinglePlayerData();
    ASSERT_FALSE(inventory().GetKingdomData(2).Unlocked());
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::KINGDOM, {2},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::CITY, {1},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::SEASONING,
                                          {4, static_cast<int>(SeasoningTileType::Mayo)},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    auto* screen = open<ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(screen && screen->nameText && screen->amountText);
    EXPECT_EQ(screen->nameText->text(), app::Database::Kingdoms().get(2)->Name());
    EXPECT_EQ(screen->amountText->text(), "");
    screen->OnClickCollect();
    EXPECT_TRUE(inventory().GetKingdomData(2).Unlocked());
    EXPECT_FALSE(campaign.GetCityData(1).Unlocked());
    screen->OnClickCollect();
    EXPECT_TRUE(campaign.GetCityData(1).Unlocked());
    EXPECT_EQ(screen->amountText->text(), "+4");
    EXPECT_EQ(screen->nameText->text(), "");
    const int mayo = player().GetSeasoningCount(SeasoningTileType::Mayo);
    screen->OnClickCollect();
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Mayo), mayo + 4);
    EXPECT_TRUE(ScreenProgressionRewards::queue.empty());
}

}  // namespace

namespace {

// A large reward over a large balance used to wrap the balance round to a
// negative number (signed overflow); it now stops at the top.
TEST_F(RewardRevealTest, ALargeRewardNeverWrapsABalance) {
    using app::SeasoningTileType;
    player().setCoins(INT32_MAX - 5);
    player().ModifySeasoningCount(SeasoningTileType::Gold, INT32_MAX - 2);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::COIN, {100},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::SEASONING,
                                          {100, static_cast<int>(SeasoningTileType::Gold)},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    auto* screen = open<ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(screen);
    screen->OnClickCollect();
    screen->OnClickCollect();
    EXPECT_EQ(player().Coins(), INT32_MAX);
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Gold), INT32_MAX);
}

}  // namespace

namespace {

TEST_F(RewardRevealTest, AnItemRewardOwnsTheItemItNames) {
    inventory().GetTruckData(3).setOwned(false);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::TRUCK, {3},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::TRUCK, {9999},
                                          app::PROGRESSION_TYPE::OFFER_REWARD);
    auto* screen = open<ScreenProgressionRewards>("ProgressionRewards");
    ASSERT_TRUE(screen && screen->nameText);
    EXPECT_EQ(screen->nameText->text(), app::Database::Trucks().get(3)->Name());
    screen->OnClickCollect();
    EXPECT_TRUE(inventory().GetTruckData(3).Owned());
    const std::size_t trucks = app::Database::Trucks().size();
    screen->OnClickCollect();  // no such truck: nothing owned
    EXPECT_EQ(app::Database::Trucks().size(), trucks);
}

}  // namespace
