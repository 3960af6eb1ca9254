/*
 * Checks how RemoteSettingsData takes in values from a settings service. Keys that set a single
 * number share one table of key, default and getter, while version texts, arrays and divisors have
 * tests of their own. A test puts values into the in-process service and then either calls
 * forceUpdate, which reaches the records subscribed to it, or hands the service directly to
 * OnRemoteSettingsUpdated. Later tests cover rounding of the scaled sauce cost and the lifetime of
 * a subscription.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/RemoteSettingsData.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace {

using app::RemoteSettingsData;
using Get = std::function<double(const RemoteSettingsData&)>;

// Values pass through double, which holds each 32-bit int and each float exactly, so both kinds
// fit one table.
struct KeyCase {
    const char* key;
    // Decides whether the key is set as std::int32_t or as float, and whether its test value has a
    // fraction.
    bool isInt;
    double defaultValue;
    Get get;
};

// The cast lets int and float getters share one form; a macro is needed because the getter's name
// is pasted into the lambda.
#define GETTER(name) [](const RemoteSettingsData& r) { return static_cast<double>(r.name()); }

// Every single-valued key, its default and the value it sets.
const std::vector<KeyCase>& keyCases() {
    // Built on the first call and constant afterwards, so entries keep their addresses between
    // calls. The test that compares entries by address depends on this.
    static const std::vector<KeyCase> cases = {
        {"BOT_MATCH_FREQUENCY", true, 0, GETTER(BotMatchFrequency)},
        {"EXP_base_amount", false, 10, GETTER(ExpBaseAmount)},
        {"UNLOCKS_univ_recipe_price_factor", false, 1, GETTER(RecipePriceFactor)},
        {"UNLOCKS_univ_truck_price_factor", false, 1, GETTER(TruckPriceFactor)},
        {"UNLOCKS_univ_outfit_price_factor", false, 1, GETTER(OutfitPriceFactor)},
        {"UNLOCKS_univ_truck_upgrade_base_cost_coins", true, 100, GETTER(TruckUpgradeBaseCost)},
        {"UNLOCKS_univ_truck_upgrade_cost_factor_coins", false, 1, GETTER(TruckUpgradeCostFactor)},
        {"UNLOCKS_univ_recipe_upgrade_base_cost_coins", true, 100, GETTER(RecipeUpgradeBaseCost)},
        {"UNLOCKS_univ_recipe_upgrade_cost_factor_coins", false, 1,
         GETTER(RecipeUpgradeCostFactor)},
        {"GAMEPLAY_tile_drop_speed", false, 0.6, GETTER(GameplayTileDropSpeed)},
        {"GAMEPLAY_tile_drop_velocity", false, 575, GETTER(GameplayTileDropVelocity)},
        {"GAMEPLAY_food_tween_speed", false, 0.5, GETTER(GameplayFoodTweenSpeed)},
        {"GAMEPLAY_swipe_sensitivity", false, 0.5, GETTER(SwipeSensitivity)},
        {"PVP_sauce_match_cost", true, 3, GETTER(BaseMatchSauceCost)},
        {"PVP_sauce_cost_rematch_factor", false, 0.5, GETTER(RematchSauceCostFactor)},
        {"PVP_sauce_max_amount", true, 75, GETTER(MaxSauce)},
        {"PVP_sauce_recharge_amount", true, 1, GETTER(SauceRechargeAmount)},
        {"PVP_sauce_recharge_time", true, 2, GETTER(SauceRechargeTime)},
        {"GAMEPLAY_timeout_limit", true, 3, GETTER(GameplayTimeoutLimit)},
        {"PVP_REWARDS_stars_per_win", true, 2, GETTER(StarsPerWin)},
        {"PVP_REWARDS_stars_per_loss", true, 1, GETTER(StarsPerLoss)},
        {"PVP_REWARDS_winner_rematch_win_streak_bonus", true, 5, GETTER(RematchWinStreakBonus)},
        {"PVP_REWARDS_winner_num_coins", true, 50, GETTER(WinningPlayerRewardCoins)},
        {"PVP_REWARDS_winner_num_diamonds", true, 1, GETTER(WinningPlayerRewardDiamonds)},
        {"PVP_REWARDS_winner_num_seasonings", true, 1, GETTER(WinningPlayerRewardSeasonings)},
        {"PVP_REWARDS_loser_num_coins", true, 10, GETTER(LosingPlayerRewardCoins)},
        {"PVP_REWARDS_loser_num_seasonings", true, 1, GETTER(LosingPlayerRewardSeasonings)},
        {"PVP_REWARDS_win_streak_star_bonus", true, 3, GETTER(WinStreakStarBonus)},
        {"PVP_REWARDS_win_streak", true, 3, GETTER(WinStreak)},
        {"PVP_REWARDS_num_wins_to_earn_diamonds", true, 3, GETTER(NumWinsToEarnDiamonds)},
        {"MATCHMAKING_ai_timeout", false, 10, GETTER(MatchMakingAITimeout)},
        {"IDLE_game_base_reward_coins", true, 10, GETTER(IdleGameBaseReward)},
        {"IDLE_game_base_time_minutes", true, 1, GETTER(IdleGameBaseTimeMinutes)},
        {"IAP_coin_to_diamond_exchange_rate", false, 0.1, GETTER(CoinToDiamondRatio)},
        {"IAP_sauce_to_diamond_exchange_rate", false, 0.02, GETTER(SauceToDiamondRatio)},
        {"IAP_seasoning_to_diamond_exchange_rate", false, 0.2, GETTER(SeasoningToDiamondRatio)},
        {"IAP_end_game_buy_now_multiplier", false, 1, GETTER(EndGameBuyNowMultiplier)},
        {"SAUCE_video_watch_limit", true, 3, GETTER(SauceVideoWatchLimit)},
        {"REWARD_grubble_diamond_reward", true, 25, GETTER(GrubbleDiamondReward)},
        {"IAP_deal_of_day_ID", true, 0, GETTER(DealOfDayID)},
        {"IAP_bonus_coin_sale", true, 100, GETTER(BonusCoinSale)},
        {"1P_EXTRA_MOVE_COST", true, 5, GETTER(SinglePlayerExtraMoveCost)},
        {"1P_REPLAY_LEVEL_COST_FACTOR_COINS", false, 25,
         GETTER(SinglePlayerReplayLevelCostFactorCoins)},
    };
    return cases;
}

// Each test gets its own service with one record already subscribed to it, and a list of the
// display keys announced so far.
class RemoteSettingsUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::ConstantsEvent::resetForTests();
        app::ConstantsEvent::eventUpdateDisplay.add(
            [this](const std::string& k) { shown.push_back(k); });
        record.Subscribe(service);
    }
    // The display handler writes to a member of this fixture, so the static event must let go of
    // it before the fixture is destroyed.
    void TearDown() override { app::ConstantsEvent::resetForTests(); }

    // Declared before record, so it is destroyed after it and the record's subscription ends while
    // the service still exists.
    platform::InProcessRemoteSettings service;
    RemoteSettingsData record;
    std::vector<std::string> shown;
};

// The first pass updates from an empty service, which must leave the defaults alone. The second
// sets one key at a time and reads all the getters, so a key wired to two fields, or to the wrong
// one, fails.
TEST_F(RemoteSettingsUpdateTest, EveryKeyHasItsDefaultAndSetsOnlyItsValue) {
    service.forceUpdate();
    for (const auto& c : keyCases())
        EXPECT_FLOAT_EQ(c.get(record), c.defaultValue) << c.key;

    for (std::size_t i = 0; i < keyCases().size(); ++i) {
        // Entry 0 is an int and gets 200; entry 1 is a float and gets 201.25, so reading it as an
        // int would lose the quarter. No default in the table lies in the range used, so a key
        // that is ignored is noticed too.
        const KeyCase& c = keyCases()[i];
        // Whole for ints, a quarter off for floats: each key its own value.
        const double value = 200 + static_cast<double>(i) + (c.isInt ? 0 : 0.25);
        // Removes the key of the previous round, which would otherwise change a second field.
        service.clear();
        if (c.isInt)
            service.set(c.key, static_cast<std::int32_t>(value));
        else
            service.set(c.key, static_cast<float>(value));
        // Absent keys leave a record's single values as they are, so a reused record would still
        // show the values of earlier rounds.
        RemoteSettingsData fresh;
        fresh.OnRemoteSettingsUpdated(service);
        for (const auto& other : keyCases()) {
            // Compares addresses, not contents: both references point into the same static vector.
            const double expected = &other == &c ? value : other.defaultValue;
            EXPECT_FLOAT_EQ(other.get(fresh), expected)
                << "set " << c.key << ", read " << other.key;
        }
    }
}

// Both platforms have the same defaults, so only the second half, with four different texts, can
// tell mixed-up keys apart.
TEST_F(RemoteSettingsUpdateTest, AppVersionsAreReadAsText) {
    service.forceUpdate();
    EXPECT_EQ(record.AndroidAppUpdatePassive(), "1.0.2");
    EXPECT_EQ(record.AndroidAppUpdateStrict(), "1.0.1");
    EXPECT_EQ(record.IOSAppUpdatePassive(), "1.0.2");
    EXPECT_EQ(record.IOSAppUpdateStrict(), "1.0.1");
    service.set("APP_UPDATE_PASSIVE_ANDROID", std::string("2.1.0"));
    service.set("APP_UPDATE_STRICT_ANDROID", std::string("2.0.0"));
    service.set("APP_UPDATE_PASSIVE_IOS", std::string("3.1.0"));
    service.set("APP_UPDATE_STRICT_IOS", std::string("3.0.0"));
    service.forceUpdate();
    EXPECT_EQ(record.AndroidAppUpdatePassive(), "2.1.0");
    EXPECT_EQ(record.AndroidAppUpdateStrict(), "2.0.0");
    EXPECT_EQ(record.IOSAppUpdatePassive(), "3.1.0");
    EXPECT_EQ(record.IOSAppUpdateStrict(), "3.0.0");
}

// Keys count from 1. The daily table is indexed by the day itself, but the world arrays start at
// 0, so the value for world 3 is read at index 2. Each family of keys gets its own number pattern,
// which exposes entries that land in the wrong array.
TEST_F(RemoteSettingsUpdateTest, ArrayEntriesHaveTheirOwnKeys) {
    for (int n = 1; n <= 7; ++n) {
        const std::string world = std::to_string(n);
        service.set("DAILY_REWARD_day_" + world, 10 * n);
        service.set("GAMEPLAY_win_threshold_world_" + world, 1000 + n);
        service.set("KINGDOMS_REWARDS_world_" + world + "_scale_factor", 1.0f + n / 4.0f);
        service.set("GAMEPLAY_ai_minimum_skill_level_world_" + world, 2.0f + n);
    }
    // These keys also say world, but they run to 15, the number of cities, not to 7.
    for (int n = 1; n <= 15; ++n)
        service.set("KINGDOMS_PROGRESSION_world_" + std::to_string(n) + "_scale_factor", 0.5f * n);
    service.set("DAILY_REWARD_day_8", 99);  // no such day
    service.forceUpdate();

    // Stops the test if the size is wrong, because the next line indexes the vector without a
    // bounds check.
    ASSERT_EQ(record.DailyRewardValues().size(), 8u);
    // No key fills entry 0, so it keeps its default.
    EXPECT_EQ(record.DailyRewardValues()[0], 0);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(record.DailyRewardValue(n), 10 * n);
        EXPECT_EQ(record.WorldWinThreshold(n - 1), 1000 + n);
        EXPECT_FLOAT_EQ(record.WorldRewardsScaleFactor(n - 1), 1.0f + n / 4.0f);
        EXPECT_FLOAT_EQ(record.WorldAIMinSkillLevel(n - 1), 2.0f + n);
    }
    ASSERT_EQ(record.KingdomProgressionScaleFactors().size(), 15u);
    for (int n = 1; n <= 15; ++n)
        EXPECT_FLOAT_EQ(record.KingdomProgressionScaleFactor(n - 1), 0.5f * n);
}

// An update with no keys set treats stored values in two ways. The single value 90 and the daily
// rewards of 5 stay, while the world arrays are reset: the factor 2 goes back to 1 and the
// threshold 800 to 0.
TEST_F(RemoteSettingsUpdateTest, AbsentKeysKeepValuesButArraysReturnToDefaults) {
    RemoteSettingsData stored;
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"maxSauce":90,"dailyRewardValues":[0,5,5,5,5,5,5,5],)"
        R"("worldRewardsScaleFactors":[1,1,2,1,1,1,1],"worldWinThresholds":[0,0,0,800,0,0,0]})",
        stored));
    stored.Subscribe(service);
    service.forceUpdate();
    EXPECT_EQ(stored.MaxSauce(), 90);
    EXPECT_EQ(stored.DailyRewardValue(3), 5);
    EXPECT_FLOAT_EQ(stored.WorldRewardsScaleFactor(2), 1.0f);
    EXPECT_EQ(stored.WorldWinThreshold(3), 0);
}

TEST_F(RemoteSettingsUpdateTest, AnUpdateAnnouncesTheSauceTimeAndMarksDirty) {
    // Needed because a new record starts out dirty.
    record.setIsDirty(false);
    service.forceUpdate();
    EXPECT_TRUE(record.IsDirty());
    // Comparing the whole list shows that an update makes exactly one announcement, and that the
    // keys sent by the sauce cost setters are not among them.
    EXPECT_EQ(shown, std::vector<std::string>{"sauce_recharge_time"});
}

// A divisor must be above 0, so the negative time is replaced just like the two zeros, and each
// replacement is logged with the old and the new number.
TEST_F(RemoteSettingsUpdateTest, DivisorsAtZeroGoBackToTheirDefaults) {
    service.set("PVP_REWARDS_num_wins_to_earn_diamonds", 0);
    service.set("PVP_sauce_recharge_time", -4);
    service.set("GAMEPLAY_tile_drop_velocity", 0.0f);
    // Must exist before the update, since the warnings are logged while it runs.
    eng::LogCapture log;
    service.forceUpdate();
    EXPECT_EQ(record.NumWinsToEarnDiamonds(), 3);
    EXPECT_EQ(record.SauceRechargeTime(), 2);
    EXPECT_FLOAT_EQ(record.GameplayTileDropVelocity(), 575.0f);
    EXPECT_TRUE(log.contains("Remote settings: NumWinsToEarnDiamonds 0 is not above 0; using 3"));
    EXPECT_TRUE(log.contains("Remote settings: SauceRechargeTime -4 is not above 0; using 2"));
    EXPECT_TRUE(
        log.contains("Remote settings: GameplayTileDropVelocity 0 is not above 0; using 575"));
    // Written back, so the saved file holds usable values.
    EXPECT_NE(eng::toJson(record).find(R"("numWinsToEarnDiamonds":3)"), std::string::npos);
}

// With two stored entries, writing day 7 first would land outside the array. Fitting pads days 2
// to 7 with 1, then the key raises day 7 to 70, and the stored 4 for day 1 is kept.
TEST_F(RemoteSettingsUpdateTest, AShortStoredDailyTableIsFittedBeforeItIsFilled) {
    RemoteSettingsData stored;
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"dailyRewardValues":[0,4]})", stored));
    service.set("DAILY_REWARD_day_7", 70);
    stored.OnRemoteSettingsUpdated(service);
    ASSERT_EQ(stored.DailyRewardValues().size(), 8u);
    EXPECT_EQ(stored.DailyRewardValue(1), 4);
    EXPECT_EQ(stored.DailyRewardValue(2), 1);
    EXPECT_EQ(stored.DailyRewardValue(7), 70);
}

// The base cost of 3 is multiplied by the factor of the given index. Rounding halves up would give
// 5 for the first case, so the pair tells the two rules apart. Worlds 3 and 4 sit at indexes 2 and
// 3.
TEST_F(RemoteSettingsUpdateTest, ScaledMatchSauceCostRoundsHalvesToEven) {
    service.set("KINGDOMS_PROGRESSION_world_3_scale_factor", 1.5f);
    service.set("KINGDOMS_PROGRESSION_world_4_scale_factor", 2.5f);
    service.forceUpdate();
    EXPECT_EQ(record.MatchSauceCostIn(2), 4);  // 4.5
    EXPECT_EQ(record.MatchSauceCostIn(3), 8);  // 7.5
    // No key was set for world 1, so its factor is 1 and the cost stays at the base.
    EXPECT_EQ(record.MatchSauceCostIn(0), 3);
}

TEST_F(RemoteSettingsUpdateTest, TheSubscriptionEndsWithTheRecordAndIsNotCopied) {
    // Already includes the fixture's own record, subscribed in SetUp, which is why the last check
    // can expect one less.
    const std::size_t before = service.updated().count();
    {
        RemoteSettingsData scoped;
        scoped.Subscribe(service);
        // The copy takes the values but not the subscription, so the handler count below goes up
        // by one, not two.
        RemoteSettingsData copy = scoped;
        EXPECT_TRUE(scoped.subscribed());
        EXPECT_FALSE(copy.subscribed());
        EXPECT_EQ(service.updated().count(), before + 1);
    }
    // Leaving the scope destroyed both records, and only the subscribed one had a handler to
    // remove.
    EXPECT_EQ(service.updated().count(), before);
    service.forceUpdate();  // no handler left pointing at the gone record
    record.Unsubscribe();
    EXPECT_EQ(service.updated().count(), before - 1);
}

}  // namespace
