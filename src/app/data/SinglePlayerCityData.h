// A city of the single-player campaign: its unlock price, the follower goal
// of each level, the recipes its levels hand out, its milestone thresholds
// and rewards, and the names of its map and level background sprites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/ManifestData.h"
#include "app/data/RewardData.h"

namespace app {

class SinglePlayerCitySaveData;

struct SinglePlayerCityData : ManifestData {
    std::string description;  // localisation key
    int diamondsToUnlockCity = 0;
    std::vector<int> followerValues;           // one goal per level, in level order
    std::vector<int> cityRecipes;              // recipe ids; entries 0 and 1 are used
    std::vector<int> rewardTiers;              // follower thresholds of the milestones
    std::vector<RewardData> rewards;           // the milestone rewards
    std::string regionMapName, cityFrameName;  // sprites of the menu package
    std::string backgroundSpriteAssetPath;     // package of the level backgrounds
    std::string menuSpriteAssetPath;           // package of the map and frame
    std::vector<std::string> bgSpriteList;     // background of each level, by level index

    std::string Description() const { return LocalisedText(description); }
    int DiamondsToUnlockCity() const { return diamondsToUnlockCity; }
    const std::vector<int>& FollowerValues() const { return followerValues; }
    const std::vector<int>& CityRecipes() const { return cityRecipes; }
    const std::vector<int>& RewardTiers() const { return rewardTiers; }
    const std::vector<RewardData>& Rewards() const { return rewards; }
    const std::string& RegionMapName() const { return regionMapName; }
    const std::string& CityFrameName() const { return cityFrameName; }
    const std::vector<std::string>& BgSpriteList() const { return bgSpriteList; }
    // The level's background name; "" with a warning past the list.
    std::string BackgroundSpriteName(int levelIndex) const;
    // Unscaled; an index past the last repeats the last one, none gives 0.
    int GetRewardTierValue(int index) const;

    // The campaign's record of this city; null before the saves exist.
    SinglePlayerCitySaveData* SaveData() const;

    // The import grammars of the city table.
    // "100-150-200"; a bad piece logs "Error Follower Value: x, 0" and gives 0.
    static void ParseFollowerValues(std::string_view text, std::vector<int>& out);
    // "4:5:x" gives 4, 5.
    static void ParseUsableRecipes(std::string_view text, std::vector<int>& out);

    // Repairs (logged): negative goals, thresholds and price; a city
    // without levels is left out.
    bool Validate(std::string_view manifest);

    ENG_FIELDS_BASE(ManifestData, description, diamondsToUnlockCity, followerValues, cityRecipes,
                    rewardTiers, rewards, regionMapName, cityFrameName, backgroundSpriteAssetPath,
                    menuSpriteAssetPath, bgSpriteList)
};

}  // namespace app
