/*
 * Maps a kingdom and a tier to a reward through two fixed ladders, one for kingdom 0 and one for
 * the rest; TierRewardFor() picks the ladder and feeds it from the current remote settings. Item
 * tiers ask listedItem(), which gives nothing for an item that cannot be had, and the case then
 * falls through to its diamonds. Nothing is granted or saved here: ownership is read on each call,
 * so a tier that names an item now can name diamonds once the item is owned. FirstGamesGift() is a
 * separate ladder keyed by match count, with unscaled amounts.
 */
#include "app/ui/leaderboard/LeaderboardRewards.h"

#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"

namespace app::LeaderboardRewards {

namespace {

TierReward rewardCoins(int amount) {
    return {REWARD_TYPE::COIN, {amount}};
}
TierReward rewardDiamonds(int amount) {
    return {REWARD_TYPE::DIAMOND, {amount}};
}

// The id at `index` of a reward list when that item is still to be had.
std::optional<int> listedItem(const std::vector<int>& ids, std::size_t index,
                              bool (*available)(int)) {
    // The range check comes first, so a list that is too short gives nothing instead of being read
    // past its end.
    if (index >= ids.size() || !available(ids[index])) return std::nullopt;
    return ids[index];
}

}  // namespace

// An id the manifest lacks is not available, while a truck without a save record counts as not
// owned and so is. Recipes and outfits follow the same rule.
bool TruckAvailable(int id) {
    const TruckData* truck = Database::Trucks().get(id);
    const auto* save = truck ? truck->SaveData() : nullptr;
    return truck && !(save && save->Owned());
}

bool RecipeAvailable(int id) {
    const RecipeData* recipe = Database::Recipes().get(id);
    const auto* save = recipe ? recipe->SaveData() : nullptr;
    return recipe && !(save && save->Owned());
}

bool OutfitAvailable(int id) {
    const OutfitData* outfit = Database::Outfits().get(id);
    const auto* save = outfit ? outfit->SaveData() : nullptr;
    return outfit && !(save && save->Owned());
}

std::optional<TierReward> IntroWorldRewards(const WorldData& kingdom, int tier, float f) {
    switch (tier) {
        case 0:
            return rewardCoins(ScaleRounded(10, f));
        case 1:
            // A kingdom reward carries two values: the id of the kingdom, then the coins that come
            // with it.
            return TierReward{REWARD_TYPE::KINGDOM, {kingdom.ID() + 1, ScaleRounded(100, f)}};
        case 2:
            return rewardCoins(ScaleRounded(100, f));
        case 3:
            if (auto id = listedItem(kingdom.RewardsOutfitIDs(), 0, OutfitAvailable))
                return TierReward{REWARD_TYPE::OUTFIT, {*id}};
            return rewardDiamonds(ScaleRounded(15, f));
        case 4:
            if (auto id = listedItem(kingdom.RewardsRecipeIDs(), 0, RecipeAvailable))
                return TierReward{REWARD_TYPE::RECIPE, {*id}};
            return rewardDiamonds(ScaleRounded(20, f));
        case 5:
            // Index 1 is the second listed truck; the first is the one FirstGamesGift() hands out
            // after match 3.
            if (auto id = listedItem(kingdom.RewardsTruckIDs(), 1, TruckAvailable))
                return TierReward{REWARD_TYPE::TRUCK, {*id}};
            return rewardDiamonds(ScaleRounded(25, f));
        default:
            return std::nullopt;
    }
}

std::optional<TierReward> DefaultWorldRewards(const WorldData& kingdom, int tier, float f,
                                              int numWorldsEnabled) {
    switch (tier) {
        case 0:
            return rewardCoins(ScaleRounded(100, f));
        case 1:
            return rewardDiamonds(ScaleRounded(5, f));
        case 2:
            // Ids count from 0: with 4 kingdoms enabled, kingdom 2 opens kingdom 3 (3 < 4), but
            // kingdom 3 has no next one and pays diamonds.
            if (kingdom.ID() + 1 < numWorldsEnabled)
                return TierReward{REWARD_TYPE::KINGDOM, {kingdom.ID() + 1, ScaleRounded(100, f)}};
            return rewardDiamonds(ScaleRounded(10, f));
        case 3:
            if (auto id = listedItem(kingdom.RewardsRecipeIDs(), 0, RecipeAvailable))
                return TierReward{REWARD_TYPE::RECIPE, {*id}};
            return rewardDiamonds(ScaleRounded(15, f));
        case 4:
            // The truck has a chance only when the kingdom lists no outfits at all. A listed
            // outfit that is already owned leads to the diamonds, not to the truck.
            if (!kingdom.RewardsOutfitIDs().empty()) {
                if (auto id = listedItem(kingdom.RewardsOutfitIDs(), 0, OutfitAvailable))
                    return TierReward{REWARD_TYPE::OUTFIT, {*id}};
            } else if (auto id = listedItem(kingdom.RewardsTruckIDs(), 1, TruckAvailable)) {
                return TierReward{REWARD_TYPE::TRUCK, {*id}};
            }
            return rewardDiamonds(ScaleRounded(20, f));
        case 5:
            // Tier 4 may pay the truck at index 1, so this tier takes index 0 and the two do not
            // draw on the same entry.
            if (auto id = listedItem(kingdom.RewardsTruckIDs(), 0, TruckAvailable))
                return TierReward{REWARD_TYPE::TRUCK, {*id}};
            return rewardDiamonds(ScaleRounded(25, f));
        default:
            return std::nullopt;
    }
}

std::optional<TierReward> TierRewardFor(const WorldData& kingdom, int tier) {
    const RemoteSettingsData& remote = CurrentRemoteSettings();
    const float f = remote.KingdomProgressionScaleFactor(kingdom.ID());
    if (kingdom.ID() == 0) return IntroWorldRewards(kingdom, tier, f);
    return DefaultWorldRewards(kingdom, tier, f, remote.NumWorldsEnabled());
}

std::optional<TierReward> FirstGamesGift(const WorldData& kingdom, int gamesPlayed) {
    if (kingdom.ID() != 0) return std::nullopt;
    switch (gamesPlayed) {
        case 1:
            // Tried in this order, so a player who owns truck 0 gets truck 1; the diamonds come
            // only when all three are unavailable.
            for (int truck : {0, 1, 2})
                if (TruckAvailable(truck)) return TierReward{REWARD_TYPE::TRUCK, {truck}};
            return rewardDiamonds(5);
        case 2:
            return rewardDiamonds(5);
        case 3:
            if (!kingdom.RewardsTruckIDs().empty())
                return TierReward{REWARD_TYPE::TRUCK, {kingdom.RewardsTruckIDs()[0]}};
            return rewardDiamonds(5);
        case 4:
            return rewardDiamonds(10);
        case 5:
            return rewardCoins(500);
        default:
            return std::nullopt;
    }
}

}  // namespace app::LeaderboardRewards
