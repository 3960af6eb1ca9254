/*
 * Works out a kingdom's star and idle-time numbers, reads the compact texts of its table and
 * serves its background layers. Star thresholds stay unscaled in the record and are scaled at each
 * request, so a changed factor counts at once. A layer request tries the layer cache first and
 * then the package, and UnloadAssetBundle empties both. Validate repairs the record in place,
 * which lets the getters rely on at least one tier.
 */
#include "app/data/WorldData.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/save/InventoryData.h"
#include "engine/log.h"

namespace app {

namespace {
constexpr int kMaxTruckLevel = 7;
}

int WorldData::StarsNeededToProgress() const {
    return ScaleRounded(starsNeededToProgress,
                        CurrentRemoteSettings().KingdomProgressionScaleFactor(id));
}

// With tiers 10, 25, 50 and a factor of 1.5, index 1 gives 37.5, rounded to 38; index 5 is clamped
// to 2 and gives 75, and index -1 gives the first tier, 15.
int WorldData::GetRewardTierValue(int tierIndex) const {
    if (rewardTiers.empty()) {
        eng::Log::error("Kingdom " + std::to_string(id) + " has no reward tiers.");
        return 0;
    }
    const int last = static_cast<int>(rewardTiers.size()) - 1;
    const int index = std::clamp(tierIndex, 0, last);
    return ScaleRounded(rewardTiers[static_cast<std::size_t>(index)],
                        CurrentRemoteSettings().KingdomProgressionScaleFactor(id));
}

// With a base of 5, kingdom 3 runs 15 minutes. Kingdom 0 would come out at 0 and gets 1 minute;
// without remote settings the base is 1, so kingdom 3 runs 3.
double WorldData::GetIdleMinutes() const {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    const int base = remote ? remote->IdleGameBaseTimeMinutes() : 1;
    const double minutes = static_cast<double>(id) * base;
    return minutes <= 0 ? 1.0 : minutes;
}

KingdomSaveData* WorldData::SaveData() const {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetKingdomData(id) : nullptr;
}

void WorldData::ParseRewardTiers(std::string_view text, std::vector<int>& out) {
    out.clear();
    for (const std::string& piece : SplitKeepEmpty(text, '-')) {
        std::optional<int> value = ParseWholeNumber(piece);
        if (!value) eng::Log::error("Error reward tier.");
        // A bad piece still takes its place: "10-x-50" gives 10, 0, 50, so later milestones keep
        // their index.
        out.push_back(value.value_or(0));
    }
}

void WorldData::ParseTypeAndCost(std::string_view text, std::vector<SeasoningTypeAndCost>& out) {
    out.clear();
    for (const std::string& group : BracketGroups(text)) {
        const std::vector<std::string> tokens = SplitKeepEmpty(group, ':');
        // Relies on SplitKeepEmpty giving at least one piece, even for an empty group; the cost
        // may be absent and is checked for below.
        std::optional<SeasoningTileType> type = SeasoningTileTypeFromName(tokens[0]);
        if (!type) eng::Log::error("Error parsing seasoning tile type.");
        std::optional<int> cost = tokens.size() > 1 ? ParseWholeNumber(tokens[1]) : std::nullopt;
        if (!cost) eng::Log::error("Error parsing cost.");
        out.emplace_back(type.value_or(SeasoningTileType::None), cost.value_or(0));
    }
}

std::vector<std::string> WorldData::ParseRewards(std::string_view text) {
    return SplitKeepEmpty(text, ':');
}

// Unlike the reward tiers, a skipped piece leaves no gap, so positions here need not match the
// text.
void WorldData::ParseRewardIDs(std::string_view text, std::vector<int>& out) {
    out.clear();
    for (const std::string& token : ParseRewards(text))
        if (std::optional<int> value = ParseWholeNumber(token)) out.push_back(*value);
}

std::optional<eng::Sprite>* WorldData::layerCache(std::string_view spriteName) const {
    if (spriteName == farBGSpriteName) return &layers_.value.far;
    if (spriteName == midBGSpriteName) return &layers_.value.mid;
    if (spriteName == mainBGSpriteName) return &layers_.value.main;
    if (spriteName == foregroundSpriteName) return &layers_.value.fg;
    return nullptr;
}

bool WorldData::LoadAssetBundle(eng::AssetStore& store) const {
    return assetBundle_.Load(store, backgroundSpriteAssetPath, "kingdom " + std::to_string(id));
}

std::optional<eng::Sprite> WorldData::LoadAndGetBackgroundSpriteAsset(
    eng::AssetStore& store, std::string_view spriteName) const {
    // Null for a name that is none of the four layers: such a sprite is still loaded from the
    // package, but not cached.
    std::optional<eng::Sprite>* cache = layerCache(spriteName);
    if (cache && *cache) return **cache;
    if (!LoadAssetBundle(store)) return std::nullopt;
    std::optional<eng::Sprite> sprite = assetBundle_.LoadSprite(spriteName);
    // A failed load isn't cached, so the next request tries again.
    if (sprite && cache) *cache = sprite;
    return sprite;
}

// Both go together: a layer left in the cache would still be handed out after its package was
// dropped.
void WorldData::UnloadAssetBundle() const {
    assetBundle_.Unload();
    layers_.clear();
}

bool WorldData::Validate(std::string_view manifest) {
    const std::string where = std::string(manifest) + ": kingdom " + std::to_string(id);
    if (rewardTiers.empty()) {
        eng::Log::error(where + ": no reward tiers; using one tier of 0 stars");
        rewardTiers.push_back(0);
    }
    // Runs before the order check, which therefore sees the repaired values: 10, -5 becomes 10, 0
    // and is reported. The list itself is not sorted.
    for (int& tier : rewardTiers) {
        if (tier < 0) {
            eng::Log::warning(where + ": negative reward tier; using 0");
            tier = 0;
        }
    }
    if (!std::is_sorted(rewardTiers.begin(), rewardTiers.end()))
        eng::Log::warning(where + ": reward tiers are not in rising order");
    if (starsNeededToProgress < 0) {
        eng::Log::warning(where + ": negative starsNeededToProgress; using 0");
        starsNeededToProgress = 0;
    }
    // Dropped before the costs are checked, so a nameless seasoning gets no second message about
    // its cost.
    std::erase_if(seasoningTypeAndCostList, [&](const SeasoningTypeAndCost& entry) {
        const bool bad = GetSeasoningName(entry.tileType).empty();
        if (bad)
            eng::Log::error(where + ": idle cost names no seasoning (" +
                            std::to_string(static_cast<int>(entry.tileType)) + "); dropped");
        return bad;
    });
    for (SeasoningTypeAndCost& entry : seasoningTypeAndCostList) {
        if (entry.cost < 0) {
            eng::Log::warning(where + ": negative idle cost; using 0");
            entry.cost = 0;
        }
    }
    if (aiTruckLevel < 1 || aiTruckLevel > kMaxTruckLevel) {
        const int fixed = std::clamp(aiTruckLevel, 1, kMaxTruckLevel);
        eng::Log::warning(where + ": aiTruckLevel " + std::to_string(aiTruckLevel) + " out of 1.." +
                          std::to_string(kMaxTruckLevel) + "; using " + std::to_string(fixed));
        aiTruckLevel = fixed;
    }
    return true;
}

}  // namespace app
