/*
 * Answers lookups on a city record, parses and repairs its imported values, and manages its two
 * sprite packages. A sprite request tries the cache first, then opens the package if needed and
 * loads from it. The caches sit in mutable members of shared const records, so each unload clears
 * the cache along with its package.
 */
#include "app/data/SinglePlayerCityData.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/WorldData.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/log.h"

namespace app {

namespace {

void repairNegatives(std::vector<int>& values, const std::string& what) {
    for (int& value : values) {
        if (value < 0) {
            eng::Log::warning(what + " " + std::to_string(value) + " is negative; using 0");
            value = 0;
        }
    }
}

}  // namespace

std::string SinglePlayerCityData::BackgroundSpriteName(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(bgSpriteList.size())) {
        eng::Log::warning("City " + std::to_string(id) + " has no background for level index " +
                          std::to_string(levelIndex));
        return {};
    }
    return bgSpriteList[static_cast<std::size_t>(levelIndex)];
}

// Clamping works at both ends: with tiers 100, 250, 400, index 7 gives 400 and index -1 gives 100.
int SinglePlayerCityData::GetRewardTierValue(int index) const {
    if (rewardTiers.empty()) return 0;
    const int last = static_cast<int>(rewardTiers.size()) - 1;
    return rewardTiers[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// The result points at the campaign's own entry, so changes through it change the save and the
// caller does not own it.
SinglePlayerCitySaveData* SinglePlayerCityData::SaveData() const {
    app::SinglePlayerData* campaign = Database::SinglePlayerData();
    return campaign ? &campaign->GetCityData(id) : nullptr;
}

void SinglePlayerCityData::ParseFollowerValues(std::string_view text, std::vector<int>& out) {
    out.clear();
    for (const std::string& piece : SplitKeepEmpty(text, '-')) {
        std::optional<int> value = ParseWholeNumber(piece);
        if (!value) eng::Log::error("Error Follower Value: " + piece + ", 0");
        // An unreadable piece still takes a place, which keeps later goals on their own levels:
        // "100-x-200" gives 100, 0, 200.
        out.push_back(value.value_or(0));
    }
}

void SinglePlayerCityData::ParseUsableRecipes(std::string_view text, std::vector<int>& out) {
    // The grammar is shared with WorldData, so a change to ParseRewardIDs changes how city recipes
    // are read too.
    WorldData::ParseRewardIDs(text, out);
}

bool SinglePlayerCityData::LoadMenuAssetBundle(eng::AssetStore& store) const {
    return menuAssetBundle_.Load(store, menuSpriteAssetPath, packageOwner() + " menu");
}

bool SinglePlayerCityData::LoadAssetBundle(eng::AssetStore& store) const {
    return assetBundle_.Load(store, backgroundSpriteAssetPath, packageOwner() + " background");
}

std::optional<eng::Sprite> SinglePlayerCityData::LoadAndGetCitySpriteAsset(
    eng::AssetStore& store, std::string_view spriteName) const {
    // Each cache answers only for its own sprite: a third name is loaded.
    MenuSprites& menu = menuSprites_.value;
    // The pointer picks the slot to read now and to fill later; it is null for a name that is
    // neither the frame nor the map, and such a sprite is loaded again on each request.
    std::optional<eng::Sprite>* cache = spriteName == cityFrameName   ? &menu.cityFrame
                                        : spriteName == regionMapName ? &menu.regionMap
                                                                      : nullptr;
    if (cache && *cache) return **cache;
    if (!LoadMenuAssetBundle(store)) return std::nullopt;
    std::optional<eng::Sprite> sprite = menuAssetBundle_.LoadSprite(spriteName);
    // A failed load leaves the slot empty, so the next request tries again.
    if (sprite && cache) *cache = sprite;
    return sprite;
}

std::optional<eng::Sprite> SinglePlayerCityData::LoadAndGetBackgroundSpriteAsset(
    eng::AssetStore& store, int levelIndex, std::string_view spriteName) const {
    Background& cached = bgSprite_.value;
    // A hit is decided by the name alone, whatever the level index, and does not touch the store.
    if (cached.sprite && cached.name == spriteName) return cached.sprite;
    if (!LoadAssetBundle(store)) return std::nullopt;
    std::optional<eng::Sprite> sprite = assetBundle_.LoadSprite(spriteName);
    // The bounds are tested before the list is read, as the index may be negative or past its end.
    // A sprite that is not the level's own is returned but leaves the cached one in place.
    const bool levelsOwn = levelIndex >= 0 && levelIndex < static_cast<int>(bgSpriteList.size()) &&
                           bgSpriteList[static_cast<std::size_t>(levelIndex)] == spriteName;
    if (sprite && levelsOwn) cached = {std::string(spriteName), sprite};
    return sprite;
}

void SinglePlayerCityData::UnloadMenuAssetBundle() const {
    menuAssetBundle_.Unload();
    // Without this, a later request would be answered from the cache and the package would stay
    // closed.
    menuSprites_.clear();
}

void SinglePlayerCityData::UnloadAssetBundle() const {
    assetBundle_.Unload();
    bgSprite_.clear();
}

bool SinglePlayerCityData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": city " + std::to_string(id);
    // Missing levels are the one fault that rejects the city; the checks below repair a value or
    // only warn.
    if (followerValues.empty()) {
        eng::Log::error(where + ": no levels");
        return false;
    }
    repairNegatives(followerValues, where + ": follower goal");
    repairNegatives(rewardTiers, where + ": reward tier");
    if (diamondsToUnlockCity < 0) {
        eng::Log::warning(where + ": negative unlock price; using 0");
        diamondsToUnlockCity = 0;
    }
    // Only a shortage is reported, since spare backgrounds are simply not reached; for a level
    // without one, BackgroundSpriteName returns an empty name.
    if (bgSpriteList.size() < followerValues.size())
        eng::Log::warning(where + ": " + std::to_string(followerValues.size()) + " levels but " +
                          std::to_string(bgSpriteList.size()) + " backgrounds");
    if (rewards.size() != rewardTiers.size())
        eng::Log::warning(where + ": " + std::to_string(rewardTiers.size()) + " reward tiers but " +
                          std::to_string(rewards.size()) + " rewards");
    return true;
}

}  // namespace app
