// The remote settings record taking the service's values.
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/RemoteSettingsKeys.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace app {

namespace keys = RemoteSettingsKeys;

namespace {

// Each read passes the current value, so a key the service lacks keeps it.
void read(const platform::RemoteSettings& s, std::string_view key, int& value) {
    // The type of the field passed in picks the overload, and with it the getter. A non-const
    // reference does not bind to a field of another arithmetic type, so a bool or double field
    // fails to compile instead of being converted silently.
    value = s.getInt(key, value);
}
void read(const platform::RemoteSettings& s, std::string_view key, float& value) {
    value = s.getFloat(key, value);
}
void read(const platform::RemoteSettings& s, std::string_view key, std::string& value) {
    value = s.getString(key, value);
}

}  // namespace

// Calling this again replaces the earlier subscription, so one update is not handled twice. The
// listener keeps plain pointers to this record and to the service, so both must stay alive, and
// this record must stay at its address, for as long as the subscription is active. No value is
// read directly here; that happens when the event runs the listener.
void RemoteSettingsData::Subscribe(platform::RemoteSettings& service) {
    subscription_.reset();
    platform::RemoteSettings* source = &service;
    subscription_ =
        service.updated().subscribe([this, source] { OnRemoteSettingsUpdated(*source); });
}

// The order matters: the world and city counts are set before the tables are sized from them, and
// the divisor guard runs once this record's reads are done. A service that holds only some of the
// keys changes only those plain values, while the world and city tables are rebuilt each time.
void RemoteSettingsData::OnRemoteSettingsUpdated(const platform::RemoteSettings& s) {
    read(s, keys::AppUpdatePassiveAndroid, androidAppUpdatePassive);
    read(s, keys::AppUpdateStrictAndroid, androidAppUpdateStrict);
    read(s, keys::AppUpdatePassiveIos, iOSAppUpdatePassive);
    read(s, keys::AppUpdateStrictIos, iOSAppUpdateStrict);
    read(s, keys::BotMatchFrequency, botMatchFrequency);
    // Both counts come from constants in the program, not from the service, so whatever the record
    // held before, such as counts from a stored file, is overwritten on each update.
    numWorldsEnabled = kNumWorldsEnabled;
    numCitiesEnabled = kNumCitiesEnabled;
    read(s, keys::ExpBaseAmount, expBaseAmount);
    CalculateArraySizeKingdoms();
    readValues(s);
    readArrays(s);
    read(s, keys::SinglePlayerExtraMoveCost, singlePlayerExtraMoveCost);
    read(s, keys::SinglePlayerReplayLevelCostFactorCoins, singlePlayerReplayLevelCostFactorCoins);
    // This has to follow the reads above: run earlier, it would check the old values and let the
    // newly read ones through.
    guardDivisors();
    // Sent after this record has its new values, so a display that redraws during the call sees
    // them. remoteGameplayData is updated only further down and may still hold its old values at
    // this point.
    ConstantsEvent::dispatchUpdateDisplay("sauce_recharge_time");
    // Set on each update, even when no value differs from before, because the reads do not compare
    // old and new.
    setIsDirty(true);
    remoteGameplayData.OnRemoteSettingsUpdated(s);
}

// The lines are independent of each other, so their order is free. A new plain setting needs its
// key, its field and a line here; without the line the field keeps its default or stored value.
void RemoteSettingsData::readValues(const platform::RemoteSettings& s) {
    read(s, keys::RecipePriceFactor, recipePriceFactor);
    read(s, keys::TruckPriceFactor, truckPriceFactor);
    read(s, keys::OutfitPriceFactor, outfitPriceFactor);
    read(s, keys::TruckUpgradeBaseCost, truckUpgradeBaseCost);
    read(s, keys::TruckUpgradeCostFactor, truckUpgradeCostFactor);
    read(s, keys::RecipeUpgradeBaseCost, recipeUpgradeBaseCost);
    read(s, keys::RecipeUpgradeCostFactor, recipeUpgradeCostFactor);
    read(s, keys::TileDropSpeed, gameplayTileDropSpeed);
    read(s, keys::TileDropVelocity, gameplayTileDropVelocity);
    read(s, keys::FoodTweenSpeed, gameplayFoodTweenSpeed);
    read(s, keys::SwipeSensitivity, swipeSensitivity);
    read(s, keys::MatchSauceCost, matchSauceCost);
    read(s, keys::RematchSauceCostFactor, rematchSauceCostFactor);
    read(s, keys::MaxSauce, maxSauce);
    read(s, keys::SauceRechargeAmount, sauceRechargeAmount);
    read(s, keys::SauceRechargeTime, sauceRechargeTime);
    read(s, keys::TimeoutLimit, gameplayTimoutLimit);
    read(s, keys::StarsPerWin, starsPerWin);
    read(s, keys::StarsPerLoss, starsPerLoss);
    read(s, keys::RematchWinStreakBonus, rematchWinStreakBonus);
    read(s, keys::WinnerCoins, winningPlayerRewardCoins);
    read(s, keys::WinnerDiamonds, winningPlayerRewardDiamonds);
    read(s, keys::WinnerSeasonings, winningPlayerRewardSeasonings);
    read(s, keys::LoserCoins, losingPlayerRewardCoins);
    read(s, keys::LoserSeasonings, losingPlayerRewardSeasonings);
    read(s, keys::WinStreakStarBonus, winStreakStarBonus);
    read(s, keys::WinStreak, winStreak);
    read(s, keys::NumWinsToEarnDiamonds, numWinsToEarnDiamonds);
    read(s, keys::MatchMakingAITimeout, matchmakingAITimeout);
    read(s, keys::IdleGameBaseReward, idleGameBaseReward);
    read(s, keys::IdleGameBaseTime, idleGameBaseTimeMinutes);
    read(s, keys::CoinToDiamondRatio, coinToDiamondRatio);
    read(s, keys::SauceToDiamondRatio, sauceToDiamondRatio);
    read(s, keys::SeasoningToDiamondRatio, seasoningToDiamondRatio);
    read(s, keys::EndGameBuyNowMultiplier, endGameBuyNowMultiplier);
    read(s, keys::SauceVideoWatchLimit, sauceVideoWatchLimit);
    read(s, keys::DealOfDayID, dealOfDayID);
    read(s, keys::BonusCoinSale, bonusCoinSale);
    read(s, keys::GrubbleDiamondReward, grubbleDiamondReward);
    read(s, keys::ChallengeEndDate, challengeEndDate);
}

void RemoteSettingsData::readArrays(const platform::RemoteSettings& s) {
    // A stored file may hold a short table; days 1 to 7 must have their entries.
    fitDailyRewards();
    // This table is indexed by the day number itself, so day 3 fills entry 3 and entry 0 is left
    // alone. A missing key keeps the day's previous value, unlike in the tables below.
    for (int n = 1; n < DAILY_REWARD_COUNT; ++n)
        read(s, keys::DailyReward(n), dailyRewardValues[n]);

    // Rebuilt from the defaults: only what the service holds now counts.
    worldRewardsScaleFactors.assign(numWorldsEnabled, 1.0f);
    // assign sets both the length and the content, so the fallback passed to the reads below is
    // the default and not the last value. If world 2 once got 1.5 and its key is now gone, its
    // entry returns to 1.0.
    worldAIMinSkillLevels.assign(numWorldsEnabled, 1.0f);
    worldProgressionScaleFactors.assign(numCitiesEnabled, 1.0f);
    worldWinThresholds.assign(numWorldsEnabled, 0);
    // Keys count from 1 and entries from 0: with 3 worlds, n runs from 1 to 3 and fills entries 0
    // to 2. The tables were just given this same length, so the index stays inside them.
    for (int n = 1; n <= numWorldsEnabled; ++n) {
        read(s, keys::WinThreshold(n), worldWinThresholds[n - 1]);
        read(s, keys::RewardsScaleFactor(n), worldRewardsScaleFactors[n - 1]);
        read(s, keys::AIMinSkillLevel(n), worldAIMinSkillLevels[n - 1]);
    }
    // A loop of its own, because this table is as long as the number of cities, which may differ
    // from the number of worlds.
    for (int n = 1; n <= numCitiesEnabled; ++n)
        read(s, keys::ProgressionScaleFactor(n), worldProgressionScaleFactors[n - 1]);
}

}  // namespace app
