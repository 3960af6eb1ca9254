/*
 * Pays unlock and stock rewards by changing the loaded save records in place; no grant calls
 * Database's Save itself. A grant first checks its target, a kingdom or city against the static
 * tables and a seasoning by its name, and returns false if the check or the save record fails.
 * RewardSeasoning picks the type for GrantSeasonings, which refuses the None it returns on
 * failure.
 */
#include "app/data/RewardGrants.h"

#include <algorithm>
#include <cstdint>

#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/log.h"

namespace app {

// The sum is formed in 64 bits because an int addition would overflow before the clamp: 2147483647
// + 1 becomes 2147483648 and comes back as 2147483647.
int AddClamped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool GrantKingdom(int kingdomId) {
    InventoryData* inventory = Database::InventoryData();
    if (kingdomId < 0 || !Database::Kingdoms().get(kingdomId)) {
        eng::Log::error("Reward: there is no kingdom " + std::to_string(kingdomId) +
                        "; nothing granted");
        return false;
    }
    if (!inventory) {
        eng::Log::error("Reward: the saves are not loaded; nothing granted");
        return false;
    }
    KingdomSaveData& kingdom = inventory->GetKingdomData(kingdomId);
    // Leaving here keeps a repeated reward from marking the kingdom as new again.
    if (kingdom.Unlocked()) return true;
    kingdom.setNewlyUnlocked(true);
    kingdom.setUnlocked(true);
    return true;
}

bool GrantCity(int cityId) {
    SinglePlayerData* campaign = Database::SinglePlayerData();
    if (cityId < 0 || !Database::Cities().get(cityId)) {
        eng::Log::error("Reward: there is no campaign city " + std::to_string(cityId) +
                        "; nothing granted");
        return false;
    }
    if (!campaign) {
        eng::Log::error("Reward: the saves are not loaded; nothing granted");
        return false;
    }
    SinglePlayerCitySaveData& city = campaign->GetCityData(cityId);
    // An unlocked city keeps its newly-unlocked mark as it stands, and the grant still counts as
    // paid.
    if (!city.Unlocked()) {
        city.setNewlyUnlocked(true);
        city.setUnlocked(true);
    }
    return true;
}

bool GrantSeasonings(SeasoningTileType type, int amount) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("Reward: the saves are not loaded; nothing granted");
        return false;
    }
    // None and values outside 1 to 9 have an empty name, so this one test refuses both.
    if (GetSeasoningName(type).empty()) {
        eng::Log::error("Reward: no seasoning to grant; nothing granted");
        return false;
    }
    const int owned = player->GetSeasoningCount(type);
    // The change is worked out from the clamped total, so a removal stops at zero: with 3 owned
    // and an amount of -5, the total -2 is raised to 0 and the change is -3.
    const int change = std::max(AddClamped(owned, amount), 0) - owned;
    if (change == 0) return false;
    player->ModifySeasoningCount(type, change);
    return true;
}

SeasoningTileType RewardSeasoning(const std::vector<std::string>& data) {
    if (data.size() > 1) {
        const std::optional<SeasoningTileType> named = SeasoningTileTypeFromName(data[1]);
        // A name that is given but unusable, "None" included, ends here without falling back to
        // the kingdom's list.
        if (named && *named != SeasoningTileType::None) return *named;
        eng::Log::error("Reward: \"" + data[1] + "\" is not a seasoning; nothing granted");
        return SeasoningTileType::None;
    }
    const Save::PlayerData* player = Database::PlayerData();
    const WorldData* kingdom = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    if (kingdom)
        for (const SeasoningTypeAndCost& entry : kingdom->SeasoningTypeAndCostList())
            if (entry.TileType() != SeasoningTileType::None) return entry.TileType();
    eng::Log::error(
        "Reward: the seasoning reward names no seasoning and the kingdom asks for none");
    return SeasoningTileType::None;
}

}  // namespace app
