// A kingdom (a world in the data): an arena of two-player matches with its
// star ladder of milestone rewards, its layered background, the strength of
// its computer opponent and its idle game's seasoning costs.
//
// The four background layers live in the kingdom's own asset package,
// opened on the first background request and kept, with one cached sprite
// per layer, until UnloadAssetBundle (a two-player match drops every other
// kingdom's). The records are shared read-only data; the package and the
// layers are their run-time cache, so these operations are const.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/ManifestData.h"
#include "app/data/RecordPackage.h"
#include "app/data/RunTimeCache.h"
#include "app/data/SeasoningTileType.h"

namespace eng {
class AssetPackage;
class AssetStore;
}  // namespace eng

namespace app {

class KingdomSaveData;

struct WorldData : ManifestData {
    std::vector<SeasoningTypeAndCost> seasoningTypeAndCostList;  // one idle run's price
    std::string description;                                     // localisation key
    int starsNeededToProgress = 0;  // stars here that unlock the next kingdom, unscaled
    std::vector<int> rewardsTruckIDs, rewardsRecipeIDs, rewardsOutfitIDs;
    std::vector<int> rewardTiers;  // milestone star thresholds, lowest first, unscaled
    std::string backgroundSpriteAssetPath;
    std::string farBGSpriteName, midBGSpriteName, mainBGSpriteName, foregroundSpriteName;
    int aiRecipeLevel = 1;  // kept; nothing reads it
    int aiTruckLevel = 1;   // the computer opponent's truck level here

    std::string Description() const { return LocalisedText(description); }
    const std::vector<SeasoningTypeAndCost>& SeasoningTypeAndCostList() const {
        return seasoningTypeAndCostList;
    }
    const std::vector<int>& RewardsTruckIDs() const { return rewardsTruckIDs; }
    const std::vector<int>& RewardsRecipeIDs() const { return rewardsRecipeIDs; }
    const std::vector<int>& RewardsOutfitIDs() const { return rewardsOutfitIDs; }
    const std::vector<int>& RewardTiers() const { return rewardTiers; }
    const std::string& BackgroundSpriteAssetPath() const { return backgroundSpriteAssetPath; }
    const std::string& FarBGSpriteName() const { return farBGSpriteName; }
    const std::string& MidBGSpriteName() const { return midBGSpriteName; }
    const std::string& MainBGSpriteName() const { return mainBGSpriteName; }
    const std::string& ForegroundSpriteName() const { return foregroundSpriteName; }
    int AIRecipeLevel() const { return aiRecipeLevel; }
    int AITruckLevel() const { return aiTruckLevel; }

    // Scaled by the kingdom's progression factor, rounded half to even.
    int StarsNeededToProgress() const;
    // Threshold of a milestone; an index past the last repeats the last one.
    // No tiers at all (never after validation) gives 0 with an error.
    int GetRewardTierValue(int tierIndex) const;

    // Minutes of one idle run here: id x the remote base time, at least 1.
    double GetIdleMinutes() const;
    // The kingdom's progress record, made on first use; null before the saves load.
    KingdomSaveData* SaveData() const;

    // A copy of a layer's sprite (name: one of the four layer names), from
    // the layer's cache or the package, opened when needed. None when the
    // package cannot be opened or lacks it ("Loaded asset {0} is null.").
    std::optional<eng::Sprite> LoadAndGetBackgroundSpriteAsset(eng::AssetStore& store,
                                                               std::string_view spriteName) const;
    std::shared_ptr<eng::AssetPackage> AssetBundle() const { return assetBundle_.Package(); }
    bool LoadAssetBundle(eng::AssetStore& store) const;
    // Drops the package with what was loaded from it and the cached layers.
    void UnloadAssetBundle() const;

    // The import grammars of the kingdom table.
    // "10-25-50"; a piece that is no number logs "Error reward tier." and gives 0.
    static void ParseRewardTiers(std::string_view text, std::vector<int>& out);
    // "[Ketchup:5][Basil:3]"; logs "Error parsing seasoning tile type." (None)
    // or "Error parsing cost." (0) per bad group.
    static void ParseTypeAndCost(std::string_view text, std::vector<SeasoningTypeAndCost>& out);
    // "3:x:7" gives 3, 7: non-numbers are skipped quietly.
    static void ParseRewardIDs(std::string_view text, std::vector<int>& out);
    static std::vector<std::string> ParseRewards(std::string_view text);

    // Repairs (logged): no tiers, negative thresholds or costs, seasonings
    // outside Ketchup..Chocolate (dropped), truck levels outside 1..7.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, seasoningTypeAndCostList, description, starsNeededToProgress,
                    rewardsTruckIDs, rewardsRecipeIDs, rewardsOutfitIDs, rewardTiers,
                    backgroundSpriteAssetPath, farBGSpriteName, midBGSpriteName, mainBGSpriteName,
                    foregroundSpriteName, aiRecipeLevel, aiTruckLevel)

private:
    // The cache of the layer called `spriteName`, or null for no layer.
    std::optional<eng::Sprite>* layerCache(std::string_view spriteName) const;

    struct Layers {
        std::optional<eng::Sprite> far, mid, main, fg;
    };

    mutable RecordPackage assetBundle_;
    mutable RunTimeCache<Layers> layers_;
};

}  // namespace app
