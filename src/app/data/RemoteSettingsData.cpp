/*
 * Sets the defaults of the balancing numbers, repairs array sizes and divisors, and answers the
 * guarded reads. Initialize gives the starting values, while the tier sizes and level caps come
 * from Validate, which also fits arrays to the enabled counts. Divisors are guarded twice:
 * guardDivisors rewrites an unusable field with a warning, and the getters replace it silently
 * without changing the field. Lookups by day, kingdom or city go through entry, so an id outside
 * its array gives a default.
 */
#include "app/data/RemoteSettingsData.h"

#include <charconv>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/Scaling.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"

namespace app {

namespace {

// The defaults of the values the game divides by.
constexpr int kSauceRechargeTime = 2;
// Initialize does not set these two; Validate writes them, and the guards fall back to them.
constexpr int kRecipeLevelsPerTier = 1;
constexpr int kTruckLevelsPerTier = 3;
constexpr int kNumWinsToEarnDiamonds = 3;
constexpr float kTileDropVelocity = 575;
// Beyond this an array size is a corrupt value, not a bigger game.
constexpr int kMaxArrayEntries = 1000;

// Keeps the entries that fit, cuts from the end and fills only new places. The size must not be
// negative, since resize would take it as a huge unsigned count; sizes from settings therefore
// pass through arraySize first.
template <class T>
void fitTo(std::vector<T>& values, int size, T fill) {
    if (static_cast<int>(values.size()) != size) values.resize(size, fill);
}

template <class T>
T entry(const std::vector<T>& values, int index, T fallback, const char* what) {
    // The size is cast to int so that the comparison stays signed. On an empty array every index
    // takes the fallback.
    if (index >= 0 && index < static_cast<int>(values.size())) return values[index];
    eng::Log::warning(std::string("Remote settings: ") + what + " has no entry " +
                      std::to_string(index) + " (" + std::to_string(values.size()) +
                      " entries); using the default");
    return fallback;
}

// Shortest text of a number, for warnings ("0.5", not "0.500000").
template <class T>
std::string shortText(T value) {
    // 32 characters hold the shortest form of the ints and floats passed here. to_chars adds no
    // terminating zero, hence the range.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Accepts 0 to 1000 inclusive, and 0 gives empty arrays. With a fallback of 7, both -1 and 1001
// answer 7. Only the size to use is returned; the stored count stays as it was.
int arraySize(int wanted, int fallback, const char* what) {
    if (wanted >= 0 && wanted <= kMaxArrayEntries) return wanted;
    eng::Log::warning(std::string("Remote settings: ") + what + " " + std::to_string(wanted) +
                      " is out of range; using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

void RemoteSettingsData::Initialize() {
    SaveData::Initialize();
    androidAppUpdatePassive = "1.0.2";
    androidAppUpdateStrict = "1.0.1";
    iOSAppUpdatePassive = "1.0.2";
    iOSAppUpdateStrict = "1.0.1";
    botMatchFrequency = 0;
    expBaseAmount = 10;
    recipePriceFactor = truckPriceFactor = outfitPriceFactor = 1;
    truckUpgradeBaseCost = recipeUpgradeBaseCost = 100;
    truckUpgradeCostFactor = recipeUpgradeCostFactor = 1;
    gameplayTileDropSpeed = 0.6f;
    gameplayTileDropVelocity = kTileDropVelocity;
    gameplayFoodTweenSpeed = 0.5f;
    swipeSensitivity = 0.5f;
    matchSauceCost = 3;
    rematchSauceCostFactor = 0.5f;
    maxSauce = 75;
    sauceRechargeAmount = 1;
    sauceRechargeTime = kSauceRechargeTime;
    gameplayTimoutLimit = 3;
    starsPerWin = 2;
    starsPerLoss = 1;
    rematchWinStreakBonus = 5;
    winningPlayerRewardCoins = 50;
    winningPlayerRewardDiamonds = 1;
    winningPlayerRewardSeasonings = 1;
    losingPlayerRewardCoins = 10;
    losingPlayerRewardSeasonings = 1;
    winStreakStarBonus = 3;
    winStreak = 3;
    numWinsToEarnDiamonds = kNumWinsToEarnDiamonds;
    matchmakingAITimeout = 10;
    idleGameBaseReward = 10;
    idleGameBaseTimeMinutes = 1;
    coinToDiamondRatio = 0.1f;
    sauceToDiamondRatio = 0.02f;
    seasoningToDiamondRatio = 0.2f;
    endGameBuyNowMultiplier = 1;
    sauceVideoWatchLimit = 3;
    dealOfDayID = 0;
    bonusCoinSale = 100;
    grubbleDiamondReward = 25;
    challengeEndDate = kChallengeEndDate;
    singlePlayerExtraMoveCost = 5;
    singlePlayerReplayLevelCostFactorCoins = 25;
    numWorldsEnabled = kNumWorldsEnabled;
    numCitiesEnabled = kNumCitiesEnabled;
    dailyRewardValues.assign(DAILY_REWARD_COUNT, 0);
    // The counts must be set before this point, as they size the arrays: 7 entries by kingdom, but
    // 15 for the progression factors, which are also looked up by city id.
    worldWinThresholds.assign(numWorldsEnabled, 0);
    worldRewardsScaleFactors.assign(numWorldsEnabled, 1.0f);
    worldAIMinSkillLevels.assign(numWorldsEnabled, 1.0f);
    worldProgressionScaleFactors.assign(numCitiesEnabled, 1.0f);
    // The nested record's constructor fills in its own defaults. The app:: is needed because the
    // accessor of the same name hides the type inside this class.
    remoteGameplayData = app::RemoteGameplayData{};
}

// The tier sizes and level caps are overwritten whatever was stored, so these four cannot be tuned
// through the saved file. The array fitting reads the enabled counts, so those must be in place
// before the call.
void RemoteSettingsData::Validate() {
    recipeLevelsPerTier = kRecipeLevelsPerTier;
    truckLevelsPerTier = kTruckLevelsPerTier;
    maxRecipeLevel = 3;
    maxTruckLevel = 7;
    fitDailyRewards();
    CalculateArraySizeKingdoms();
}

// Old entries kept index by index; new days read 1, as older builds filled them.
void RemoteSettingsData::fitDailyRewards() {
    fitTo(dailyRewardValues, DAILY_REWARD_COUNT, 1);
}

void RemoteSettingsData::CalculateArraySizeKingdoms() {
    const int worlds = arraySize(numWorldsEnabled, kNumWorldsEnabled, "NumWorldsEnabled");
    const int cities = arraySize(numCitiesEnabled, kNumCitiesEnabled, "NumCitiesEnabled");
    // Going from 7 to 9 kingdoms keeps entries 0 to 6 and adds 7 and 8 with threshold 0 and factor
    // 1. A factor filled with 0 would wipe out whatever it multiplies.
    fitTo(worldWinThresholds, worlds, 0);
    fitTo(worldRewardsScaleFactors, worlds, 1.0f);
    fitTo(worldProgressionScaleFactors, cities, 1.0f);
}

void RemoteSettingsData::guardDivisors() {
    // Generic because the fields are both int and float. The field comes by reference, so the
    // default lands in the record itself: a sauceRechargeTime of -4 becomes 2. NaN fails the
    // comparison as well and is replaced.
    auto guard = [](auto& value, auto fallback, const char* name) {
        if (value > 0) return;
        eng::Log::warning(std::string("Remote settings: ") + name + " " + shortText(value) +
                          " is not above 0; using " + shortText(fallback));
        value = fallback;
    };
    guard(sauceRechargeTime, kSauceRechargeTime, "SauceRechargeTime");
    guard(numWinsToEarnDiamonds, kNumWinsToEarnDiamonds, "NumWinsToEarnDiamonds");
    guard(gameplayTileDropVelocity, kTileDropVelocity, "GameplayTileDropVelocity");
    guard(recipeLevelsPerTier, kRecipeLevelsPerTier, "RecipeLevelsPerTier");
    guard(truckLevelsPerTier, kTruckLevelsPerTier, "TruckLevelsPerTier");
}

// --- setters that announce or mark ---

void RemoteSettingsData::setAndroidAppUpdatePassive(std::string v) {
    androidAppUpdatePassive = std::move(v);
    // Marked even when the new text equals the old one, as nothing is compared. No display event
    // is sent, unlike the two sauce setters below.
    setIsDirty(true);
}
void RemoteSettingsData::setAndroidAppUpdateStrict(std::string v) {
    androidAppUpdateStrict = std::move(v);
    setIsDirty(true);
}
void RemoteSettingsData::setIOSAppUpdatePassive(std::string v) {
    iOSAppUpdatePassive = std::move(v);
    setIsDirty(true);
}
void RemoteSettingsData::setIOSAppUpdateStrict(std::string v) {
    iOSAppUpdateStrict = std::move(v);
    setIsDirty(true);
}

void RemoteSettingsData::setMatchSauceCost(int v) {
    // Stored before the event goes out, so that a listener reading the cost back while handling it
    // gets the new value.
    matchSauceCost = v;
    ConstantsEvent::dispatchUpdateDisplay("SauceCost");
    setIsDirty(true);
}

void RemoteSettingsData::setRematchSauceCostFactor(float v) {
    rematchSauceCostFactor = v;
    ConstantsEvent::dispatchUpdateDisplay("RematchSauceCostFactor");
    setIsDirty(true);
}

// --- guarded reads (a stored file may hold what the update would repair) ---

int RemoteSettingsData::SauceRechargeTime() const {
    // No warning and no write here: a stored 0 reads as 2 while the field keeps its 0 until
    // guardDivisors runs.
    return sauceRechargeTime > 0 ? sauceRechargeTime : kSauceRechargeTime;
}
int RemoteSettingsData::RecipeLevelsPerTier() const {
    return recipeLevelsPerTier > 0 ? recipeLevelsPerTier : kRecipeLevelsPerTier;
}
int RemoteSettingsData::TruckLevelsPerTier() const {
    return truckLevelsPerTier > 0 ? truckLevelsPerTier : kTruckLevelsPerTier;
}
int RemoteSettingsData::NumWinsToEarnDiamonds() const {
    return numWinsToEarnDiamonds > 0 ? numWinsToEarnDiamonds : kNumWinsToEarnDiamonds;
}
float RemoteSettingsData::GameplayTileDropVelocity() const {
    return gameplayTileDropVelocity > 0 ? gameplayTileDropVelocity : kTileDropVelocity;
}

// Days count from 0, so a full table answers 0 to 7, and day 8 gives 0 with a warning.
int RemoteSettingsData::DailyRewardValue(int day) const {
    return entry(dailyRewardValues, day, 0, "DailyRewardValues");
}
int RemoteSettingsData::WorldWinThreshold(int kingdomId) const {
    return entry(worldWinThresholds, kingdomId, 0, "WorldWinThresholds");
}
float RemoteSettingsData::WorldRewardsScaleFactor(int kingdomId) const {
    return entry(worldRewardsScaleFactors, kingdomId, 1.0f, "WorldRewardsScaleFactors");
}
float RemoteSettingsData::WorldAIMinSkillLevel(int kingdomId) const {
    return entry(worldAIMinSkillLevels, kingdomId, 1.0f, "WorldAIMinSkillLevels");
}
float RemoteSettingsData::KingdomProgressionScaleFactor(int id) const {
    // The warning uses the accessor's name, not that of the field worldProgressionScaleFactors,
    // which matters when searching the log.
    return entry(worldProgressionScaleFactors, id, 1.0f, "KingdomProgressionScaleFactors");
}

int RemoteSettingsData::MatchSauceCost() const {
    // Before the saves are loaded there is no kingdom: the unscaled cost.
    const Save::PlayerData* player = Database::PlayerData();
    // The result therefore follows the player's current kingdom and can change without
    // setMatchSauceCost being called.
    return player ? MatchSauceCostIn(player->KingdomID()) : matchSauceCost;
}

int RemoteSettingsData::MatchSauceCostIn(int kingdomId) const {
    // A kingdom id with no entry is scaled by 1, after the warning from entry.
    return ScaleRounded(matchSauceCost, KingdomProgressionScaleFactor(kingdomId));
}

}  // namespace app
