// The balancing numbers: prices and factors, upgrade costs, match rewards,
// sauce limits and timing, idle-game pay, exchange rates, per-kingdom win
// thresholds and scale factors, board timing, daily rewards and the app
// versions below which an update is asked for.
//
// A save record kept in the local file only. Every value has a default here;
// the remote-settings service replaces each by its key (RemoteSettingsKeys.h)
// whenever it raises its update event, and a key it lacks leaves the value
// as it was. The per-kingdom and per-city arrays are rebuilt from their
// defaults on every update, so a stale stored factor does not outlive a
// backend that dropped it.
//
// Values the game divides by or indexes with are kept usable: a remote or
// stored 0 where a divisor is needed goes back to its default with a
// warning, and the by-kingdom lookups answer the entry default (with a
// warning) for an id outside their array.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/RemoteGameplayData.h"
#include "app/data/save/SaveData.h"
#include "engine/event.h"

namespace platform {
class RemoteSettings;
}

namespace app {

class RemoteSettingsData final : public SaveData {
public:
    static constexpr std::string_view KEY = "remote-settings-data";
    static constexpr std::string_view FILE_NAME = "RemoteSettingsData";
    static constexpr int DAILY_REWARD_COUNT = 8;
    static constexpr int kNumWorldsEnabled = 7;
    static constexpr int kNumCitiesEnabled = 15;
    static constexpr const char* kChallengeEndDate = "2027-09-01T00:00:00Z";

    RemoteSettingsData() { construct(); }
    // A copy holds the values, not the original's subscription.
    RemoteSettingsData(const RemoteSettingsData&) = default;
    RemoteSettingsData& operator=(const RemoteSettingsData&) = default;

    std::string_view Key() const override { return KEY; }
    std::string_view FileName() const override { return FILE_NAME; }
    std::string_view TypeName() const override { return "App.Data.RemoteSettingsData"; }

    // Every default; arrays sized for the enabled kingdoms and cities.
    void Initialize() override;
    // Fixed tier sizes and level caps, an 8-entry daily table, fitted arrays.
    void Validate() override;
    // Fits the three kingdom/city arrays to NumWorldsEnabled / NumCitiesEnabled.
    void CalculateArraySizeKingdoms();

    // Takes every value the service holds (see the file comment).
    void OnRemoteSettingsUpdated(const platform::RemoteSettings& settings);
    // Runs OnRemoteSettingsUpdated on each of the service's update events
    // until unsubscribed or destroyed. One service at a time.
    void Subscribe(platform::RemoteSettings& service);
    void Unsubscribe() { subscription_.reset(); }
    bool subscribed() const { return subscription_.active(); }

    // True the first time `line` is offered: a reader that finds a value it
    // cannot use says so once for these settings, not at every read.
    bool FirstReport(const std::string& line) const { return reported_.insert(line).second; }

    // --- app versions ---
    const std::string& AndroidAppUpdatePassive() const { return androidAppUpdatePassive; }
    const std::string& AndroidAppUpdateStrict() const { return androidAppUpdateStrict; }
    const std::string& IOSAppUpdatePassive() const { return iOSAppUpdatePassive; }
    const std::string& IOSAppUpdateStrict() const { return iOSAppUpdateStrict; }
    void setAndroidAppUpdatePassive(std::string v);
    void setAndroidAppUpdateStrict(std::string v);
    void setIOSAppUpdatePassive(std::string v);
    void setIOSAppUpdateStrict(std::string v);

    // --- sauce ---
    // The match cost scaled by the current kingdom's progression factor.
    int MatchSauceCost() const;
    int MatchSauceCostIn(int kingdomId) const;
    int BaseMatchSauceCost() const { return matchSauceCost; }
    void setMatchSauceCost(int v);  // announces "SauceCost"
    float RematchSauceCostFactor() const { return rematchSauceCostFactor; }
    void setRematchSauceCostFactor(float v);  // announces "RematchSauceCostFactor"
    int MaxSauce() const { return maxSauce; }
    int SauceRechargeAmount() const { return sauceRechargeAmount; }
    int SauceRechargeTime() const;  // minutes, above 0
    int SauceVideoWatchLimit() const { return sauceVideoWatchLimit; }
    // The shop's daily deal and the bonus coins shown with it.
    int DealOfDayID() const { return dealOfDayID; }
    int BonusCoinSale() const { return bonusCoinSale; }

    // --- prices and upgrades ---
    float RecipePriceFactor() const { return recipePriceFactor; }
    float TruckPriceFactor() const { return truckPriceFactor; }
    float OutfitPriceFactor() const { return outfitPriceFactor; }
    int TruckUpgradeBaseCost() const { return truckUpgradeBaseCost; }
    float TruckUpgradeCostFactor() const { return truckUpgradeCostFactor; }
    int RecipeUpgradeBaseCost() const { return recipeUpgradeBaseCost; }
    float RecipeUpgradeCostFactor() const { return recipeUpgradeCostFactor; }
    float EndGameBuyNowMultiplier() const { return endGameBuyNowMultiplier; }
    float CoinToDiamondRatio() const { return coinToDiamondRatio; }
    float SauceToDiamondRatio() const { return sauceToDiamondRatio; }
    float SeasoningToDiamondRatio() const { return seasoningToDiamondRatio; }
    int RecipeLevelsPerTier() const;  // above 0
    int TruckLevelsPerTier() const;   // above 0
    int MaxRecipeLevel() const { return maxRecipeLevel; }
    int MaxTruckLevel() const { return maxTruckLevel; }

    // --- match rewards ---
    int WinningPlayerRewardCoins() const { return winningPlayerRewardCoins; }
    int WinningPlayerRewardDiamonds() const { return winningPlayerRewardDiamonds; }
    int WinningPlayerRewardSeasonings() const { return winningPlayerRewardSeasonings; }
    int LosingPlayerRewardCoins() const { return losingPlayerRewardCoins; }
    int LosingPlayerRewardSeasonings() const { return losingPlayerRewardSeasonings; }
    int WinStreak() const { return winStreak; }
    int WinStreakStarBonus() const { return winStreakStarBonus; }
    int StarsPerWin() const { return starsPerWin; }
    int StarsPerLoss() const { return starsPerLoss; }
    int RematchWinStreakBonus() const { return rematchWinStreakBonus; }
    int NumWinsToEarnDiamonds() const;  // above 0
    float ExpBaseAmount() const { return expBaseAmount; }
    int GrubbleDiamondReward() const { return grubbleDiamondReward; }
    // When the challenges end (UTC, in a DateText form): after it the map
    // shows a zero countdown and takes no more entries.
    const std::string& ChallengeEndDate() const { return challengeEndDate; }

    // --- idle game ---
    int IdleGameBaseReward() const { return idleGameBaseReward; }
    int IdleGameBaseTimeMinutes() const { return idleGameBaseTimeMinutes; }

    // --- match and board ---
    int BotMatchFrequency() const { return botMatchFrequency; }
    float MatchMakingAITimeout() const { return matchmakingAITimeout; }
    int GameplayTimeoutLimit() const { return gameplayTimoutLimit; }
    float GameplayTileDropSpeed() const { return gameplayTileDropSpeed; }
    float GameplayTileDropVelocity() const;  // above 0
    float GameplayFoodTweenSpeed() const { return gameplayFoodTweenSpeed; }
    float SwipeSensitivity() const { return swipeSensitivity; }
    const app::RemoteGameplayData& RemoteGameplayData() const { return remoteGameplayData; }
    app::RemoteGameplayData& RemoteGameplayData() { return remoteGameplayData; }

    // --- single player ---
    int SinglePlayerExtraMoveCost() const { return singlePlayerExtraMoveCost; }
    float SinglePlayerReplayLevelCostFactorCoins() const {
        return singlePlayerReplayLevelCostFactorCoins;
    }

    // --- kingdoms, cities and days ---
    int NumWorldsEnabled() const { return numWorldsEnabled; }
    int NumCitiesEnabled() const { return numCitiesEnabled; }
    const std::vector<int>& DailyRewardValues() const { return dailyRewardValues; }
    const std::vector<int>& WorldWinThresholds() const { return worldWinThresholds; }
    const std::vector<float>& WorldRewardsScaleFactors() const { return worldRewardsScaleFactors; }
    const std::vector<float>& WorldAIMinSkillLevels() const { return worldAIMinSkillLevels; }
    const std::vector<float>& KingdomProgressionScaleFactors() const {
        return worldProgressionScaleFactors;
    }
    // Guarded entries: an index outside the array gives the entry default
    // (0 reward, 0 threshold, factor 1, skill 1) with a warning.
    int DailyRewardValue(int day) const;
    int WorldWinThreshold(int kingdomId) const;
    float WorldRewardsScaleFactor(int kingdomId) const;
    float WorldAIMinSkillLevel(int kingdomId) const;
    // By kingdom id, and by single-player city id for the cities' rewards.
    float KingdomProgressionScaleFactor(int id) const;

    ENG_FIELDS_BASE(SaveData, androidAppUpdatePassive, androidAppUpdateStrict, iOSAppUpdatePassive,
                    iOSAppUpdateStrict, matchSauceCost, rematchSauceCostFactor, maxSauce,
                    sauceRechargeAmount, sauceRechargeTime, truckUpgradeBaseCost,
                    truckUpgradeCostFactor, recipeUpgradeBaseCost, recipeUpgradeCostFactor,
                    idleGameBaseReward, idleGameBaseTimeMinutes, coinToDiamondRatio,
                    sauceToDiamondRatio, recipeLevelsPerTier, truckLevelsPerTier, maxRecipeLevel,
                    maxTruckLevel, numWorldsEnabled, numCitiesEnabled, recipePriceFactor,
                    truckPriceFactor, outfitPriceFactor, endGameBuyNowMultiplier, dailyRewardValues,
                    worldWinThresholds, worldRewardsScaleFactors, worldProgressionScaleFactors,
                    winningPlayerRewardCoins, winningPlayerRewardDiamonds,
                    winningPlayerRewardSeasonings, losingPlayerRewardCoins,
                    losingPlayerRewardSeasonings, winStreak, winStreakStarBonus, starsPerWin,
                    starsPerLoss, rematchWinStreakBonus, numWinsToEarnDiamonds, remoteGameplayData,
                    seasoningToDiamondRatio, matchmakingAITimeout, gameplayTimoutLimit,
                    gameplayTileDropSpeed, gameplayTileDropVelocity, gameplayFoodTweenSpeed,
                    botMatchFrequency, worldAIMinSkillLevels,
                    singlePlayerReplayLevelCostFactorCoins, singlePlayerExtraMoveCost,
                    sauceVideoWatchLimit, swipeSensitivity, grubbleDiamondReward, expBaseAmount,
                    dealOfDayID, bonusCoinSale, challengeEndDate)

private:
    // The handler on the service's event; a copied record starts without one.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        Subscription& operator=(eng::Subscription held) {
            held_ = std::move(held);
            return *this;
        }
        void reset() { held_.reset(); }
        bool active() const { return held_.active(); }

    private:
        eng::Subscription held_;
    };

    mutable std::set<std::string> reported_;

    void readValues(const platform::RemoteSettings& s);
    void readArrays(const platform::RemoteSettings& s);
    void fitDailyRewards();
    void guardDivisors();

    std::string androidAppUpdatePassive, androidAppUpdateStrict;
    std::string iOSAppUpdatePassive, iOSAppUpdateStrict;
    int matchSauceCost = 0;
    float rematchSauceCostFactor = 0;
    int maxSauce = 0, sauceRechargeAmount = 0, sauceRechargeTime = 0;
    int truckUpgradeBaseCost = 0;
    float truckUpgradeCostFactor = 0;
    int recipeUpgradeBaseCost = 0;
    float recipeUpgradeCostFactor = 0;
    int idleGameBaseReward = 0, idleGameBaseTimeMinutes = 0;
    float coinToDiamondRatio = 0, sauceToDiamondRatio = 0;
    int recipeLevelsPerTier = 0, truckLevelsPerTier = 0, maxRecipeLevel = 0, maxTruckLevel = 0;
    int numWorldsEnabled = 0, numCitiesEnabled = 0;
    float recipePriceFactor = 0, truckPriceFactor = 0, outfitPriceFactor = 0;
    float endGameBuyNowMultiplier = 0;
    std::vector<int> dailyRewardValues, worldWinThresholds;
    std::vector<float> worldRewardsScaleFactors, worldProgressionScaleFactors;
    int winningPlayerRewardCoins = 0, winningPlayerRewardDiamonds = 0;
    int winningPlayerRewardSeasonings = 0, losingPlayerRewardCoins = 0;
    int losingPlayerRewardSeasonings = 0, winStreak = 0, winStreakStarBonus = 0;
    int starsPerWin = 0, starsPerLoss = 0, rematchWinStreakBonus = 0;
    int numWinsToEarnDiamonds = 0;
    app::RemoteGameplayData remoteGameplayData;
    float seasoningToDiamondRatio = 0, matchmakingAITimeout = 0;
    int gameplayTimoutLimit = 0;
    float gameplayTileDropSpeed = 0, gameplayTileDropVelocity = 0, gameplayFoodTweenSpeed = 0;
    int botMatchFrequency = 0;
    std::vector<float> worldAIMinSkillLevels;
    float singlePlayerReplayLevelCostFactorCoins = 0;
    int singlePlayerExtraMoveCost = 0, sauceVideoWatchLimit = 0;
    float swipeSensitivity = 0;
    int grubbleDiamondReward = 0;
    std::string challengeEndDate;
    float expBaseAmount = 0;
    int dealOfDayID = 0, bonusCoinSale = 0;

    Subscription subscription_;
};

}  // namespace app
