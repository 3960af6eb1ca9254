// A city of the single-player campaign: its unlock price, the follower goal
// of each level, the recipes its levels hand out, its milestone thresholds
// and rewards, and the names of its map and level background sprites.
//
// The sprites live in two asset packages of the city's own: the menu
// package (region map and frame) and the background package (one picture
// per level). Each opens on the first request that needs it and stays open,
// with its cached sprites, until its unload; while the player stays in one
// city its packages stay open from level to level. The records are shared
// read-only data; packages and sprites are their run-time cache, so these
// operations are const.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/ManifestData.h"
#include "app/data/RecordPackage.h"
#include "app/data/RewardData.h"
#include "app/data/RunTimeCache.h"

namespace eng {
class AssetPackage;
class AssetStore;
}  // namespace eng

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

    // A copy of the region map or the frame (by its name) from the menu
    // package, opened when needed; each is cached under its own name. None
    // when the package cannot be opened or lacks it.
    std::optional<eng::Sprite> LoadAndGetCitySpriteAsset(eng::AssetStore& store,
                                                         std::string_view spriteName) const;
    // A copy of a level's background from the background package, opened
    // when needed. The level's own entry of bgSpriteList is kept as the
    // cached background, replacing the one before.
    std::optional<eng::Sprite> LoadAndGetBackgroundSpriteAsset(eng::AssetStore& store,
                                                               int levelIndex,
                                                               std::string_view spriteName) const;
    bool LoadMenuAssetBundle(eng::AssetStore& store) const;
    bool LoadAssetBundle(eng::AssetStore& store) const;
    std::shared_ptr<eng::AssetPackage> MenuAssetBundle() const {
        return menuAssetBundle_.Package();
    }
    std::shared_ptr<eng::AssetPackage> AssetBundle() const { return assetBundle_.Package(); }
    // Each drops its package with what was loaded from it and its cache.
    void UnloadMenuAssetBundle() const;
    void UnloadAssetBundle() const;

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

private:
    struct MenuSprites {
        std::optional<eng::Sprite> regionMap, cityFrame;
    };
    struct Background {
        std::string name;
        std::optional<eng::Sprite> sprite;
    };

    std::string packageOwner() const { return "city " + std::to_string(id); }

    mutable RecordPackage menuAssetBundle_;
    mutable RecordPackage assetBundle_;
    mutable RunTimeCache<MenuSprites> menuSprites_;
    mutable RunTimeCache<Background> bgSprite_;
};

}  // namespace app
