// What each kingdom's reward tiers pay, and the gifts of the first five
// matches in kingdom 0. A tier pays coins, diamonds, the next kingdom
// (with coins) or one of the kingdom's reward items; an item the player
// already owns, or one missing from its manifest, is replaced by the
// tier's diamonds. Amounts are scaled by the kingdom's progression factor.
// There are six tiers (0-5); any other tier pays nothing.
#pragma once

#include <optional>
#include <vector>

#include "app/data/RewardData.h"

namespace app {

struct WorldData;

struct TierReward {
    REWARD_TYPE type = REWARD_TYPE::COIN;
    std::vector<int> values;

    bool operator==(const TierReward&) const = default;
};

namespace LeaderboardRewards {

constexpr int kTierCount = 6;
constexpr int kFirstGiftGames = 5;

// Kingdom 0's ladder (the first-run kingdom).
std::optional<TierReward> IntroWorldRewards(const WorldData& kingdom, int tier, float factor);
// Every other kingdom's; numWorldsEnabled bounds the next-kingdom reward.
std::optional<TierReward> DefaultWorldRewards(const WorldData& kingdom, int tier, float factor,
                                              int numWorldsEnabled);
// The one for this kingdom from the saved settings.
std::optional<TierReward> TierRewardFor(const WorldData& kingdom, int tier);
// Kingdom 0's gift after its match number `gamesPlayed` (1-5); none otherwise.
std::optional<TierReward> FirstGamesGift(const WorldData& kingdom, int gamesPlayed);

bool TruckAvailable(int id);
bool RecipeAvailable(int id);
bool OutfitAvailable(int id);

}  // namespace LeaderboardRewards

}  // namespace app
