// The keys under which the remote-settings service serves the balancing
// values. The backend's sheet uses exactly these texts.
#pragma once

#include <string>
#include <string_view>

namespace app::RemoteSettingsKeys {

// The text on the right is what goes to the service, letter case included, so it must change
// together with the sheet. A mistyped key raises no error: the read falls back to the value the
// field already holds, and the setting just stops following the service. Renaming only the
// constant is harmless.
inline constexpr std::string_view AppUpdatePassiveAndroid = "APP_UPDATE_PASSIVE_ANDROID";
inline constexpr std::string_view AppUpdateStrictAndroid = "APP_UPDATE_STRICT_ANDROID";
inline constexpr std::string_view AppUpdatePassiveIos = "APP_UPDATE_PASSIVE_IOS";
inline constexpr std::string_view AppUpdateStrictIos = "APP_UPDATE_STRICT_IOS";
inline constexpr std::string_view BotMatchFrequency = "BOT_MATCH_FREQUENCY";
// Key texts mix upper and lower case, here within one key, so they can't be normalised to one
// style without breaking the match.
inline constexpr std::string_view ExpBaseAmount = "EXP_base_amount";

inline constexpr std::string_view RecipePriceFactor = "UNLOCKS_univ_recipe_price_factor";
inline constexpr std::string_view TruckPriceFactor = "UNLOCKS_univ_truck_price_factor";
inline constexpr std::string_view OutfitPriceFactor = "UNLOCKS_univ_outfit_price_factor";
inline constexpr std::string_view TruckUpgradeBaseCost =
    "UNLOCKS_univ_truck_upgrade_base_cost_coins";
inline constexpr std::string_view TruckUpgradeCostFactor =
    "UNLOCKS_univ_truck_upgrade_cost_factor_coins";
inline constexpr std::string_view RecipeUpgradeBaseCost =
    "UNLOCKS_univ_recipe_upgrade_base_cost_coins";
inline constexpr std::string_view RecipeUpgradeCostFactor =
    "UNLOCKS_univ_recipe_upgrade_cost_factor_coins";

inline constexpr std::string_view TileDropSpeed = "GAMEPLAY_tile_drop_speed";
inline constexpr std::string_view TileDropVelocity = "GAMEPLAY_tile_drop_velocity";
inline constexpr std::string_view FoodTweenSpeed = "GAMEPLAY_food_tween_speed";
inline constexpr std::string_view SwipeSensitivity = "GAMEPLAY_swipe_sensitivity";

inline constexpr std::string_view MatchSauceCost = "PVP_sauce_match_cost";
inline constexpr std::string_view RematchSauceCostFactor = "PVP_sauce_cost_rematch_factor";
inline constexpr std::string_view MaxSauce = "PVP_sauce_max_amount";
inline constexpr std::string_view SauceRechargeAmount = "PVP_sauce_recharge_amount";
// Once the settings are read, the update handler announces "sauce_recharge_time" to the display.
// That is a separate text from this key, so changing one does not change the other.
inline constexpr std::string_view SauceRechargeTime = "PVP_sauce_recharge_time";
// The prefix is part of the text and does not follow the grouping here: this key starts with
// GAMEPLAY although its neighbours start with PVP.
inline constexpr std::string_view TimeoutLimit = "GAMEPLAY_timeout_limit";

inline constexpr std::string_view StarsPerWin = "PVP_REWARDS_stars_per_win";
inline constexpr std::string_view StarsPerLoss = "PVP_REWARDS_stars_per_loss";
inline constexpr std::string_view RematchWinStreakBonus =
    "PVP_REWARDS_winner_rematch_win_streak_bonus";
inline constexpr std::string_view WinnerCoins = "PVP_REWARDS_winner_num_coins";
inline constexpr std::string_view WinnerDiamonds = "PVP_REWARDS_winner_num_diamonds";
inline constexpr std::string_view WinnerSeasonings = "PVP_REWARDS_winner_num_seasonings";
inline constexpr std::string_view LoserCoins = "PVP_REWARDS_loser_num_coins";
inline constexpr std::string_view LoserSeasonings = "PVP_REWARDS_loser_num_seasonings";
inline constexpr std::string_view WinStreakStarBonus = "PVP_REWARDS_win_streak_star_bonus";
inline constexpr std::string_view WinStreak = "PVP_REWARDS_win_streak";
inline constexpr std::string_view NumWinsToEarnDiamonds = "PVP_REWARDS_num_wins_to_earn_diamonds";

inline constexpr std::string_view MatchMakingAITimeout = "MATCHMAKING_ai_timeout";
inline constexpr std::string_view IdleGameBaseReward = "IDLE_game_base_reward_coins";
inline constexpr std::string_view IdleGameBaseTime = "IDLE_game_base_time_minutes";
inline constexpr std::string_view CoinToDiamondRatio = "IAP_coin_to_diamond_exchange_rate";
inline constexpr std::string_view SauceToDiamondRatio = "IAP_sauce_to_diamond_exchange_rate";
inline constexpr std::string_view SeasoningToDiamondRatio =
    "IAP_seasoning_to_diamond_exchange_rate";
inline constexpr std::string_view EndGameBuyNowMultiplier = "IAP_end_game_buy_now_multiplier";
inline constexpr std::string_view SauceVideoWatchLimit = "SAUCE_video_watch_limit";
inline constexpr std::string_view DealOfDayID = "IAP_deal_of_day_ID";
inline constexpr std::string_view BonusCoinSale = "IAP_bonus_coin_sale";
inline constexpr std::string_view GrubbleDiamondReward = "REWARD_grubble_diamond_reward";
inline constexpr std::string_view ChallengeEndDate = "CHALLENGE_end_date";
// A C++ identifier cannot begin with a digit, so the constant cannot mirror the "1P" at the start
// of its key.
inline constexpr std::string_view SinglePlayerExtraMoveCost = "1P_EXTRA_MOVE_COST";
inline constexpr std::string_view SinglePlayerReplayLevelCostFactorCoins =
    "1P_REPLAY_LEVEL_COST_FACTOR_COINS";

// Per-entry keys; n counts from 1 (entry n - 1, except the daily rewards,
// whose day n fills entry n).
inline std::string DailyReward(int n) {
    // The number is written without padding, so day 3 gives "DAILY_REWARD_day_3". The result is a
    // temporary string: passing it straight to a string_view parameter works because it lives
    // until the call ends, but a string_view variable kept from it would dangle. This holds for
    // the builders below as well.
    return "DAILY_REWARD_day_" + std::to_string(n);
}
// WinThreshold(2) gives "GAMEPLAY_win_threshold_world_2", whose value lands in entry 1 of the
// thresholds table.
inline std::string WinThreshold(int n) {
    return "GAMEPLAY_win_threshold_world_" + std::to_string(n);
}
// The number sits in the middle of the text here, so the part after it has to be appended too: n =
// 2 gives "KINGDOMS_REWARDS_world_2_scale_factor".
inline std::string RewardsScaleFactor(int n) {
    return "KINGDOMS_REWARDS_world_" + std::to_string(n) + "_scale_factor";
}
inline std::string AIMinSkillLevel(int n) {
    return "GAMEPLAY_ai_minimum_skill_level_world_" + std::to_string(n);
}
// The text says "world", but the reader counts n up to the number of enabled cities, not worlds.
// With 5 cities enabled, the last key asked for is "KINGDOMS_PROGRESSION_world_5_scale_factor",
// and it fills entry 4.
inline std::string ProgressionScaleFactor(int n) {
    return "KINGDOMS_PROGRESSION_world_" + std::to_string(n) + "_scale_factor";
}

}  // namespace app::RemoteSettingsKeys
