// Shared by the recipe and truck records: the live remote settings (their
// defaults before the saves exist), the tier of a level, the analytics and
// attribution events of the collection screens.
#pragma once

#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/data/RemoteSettingsData.h"

namespace app::collection {

const RemoteSettingsData& remoteSettings();

// Level clamped to 1..maxLevel, over levelsPerTier rounded up; at least 1.
int tierOf(int level, int maxLevel, int levelsPerTier);

// The category "collection_screen", then the attribution event.
void logEvent(const std::string& analyticsName,
              std::vector<platform::AnalyticsParameter> parameters,
              const std::string& attributionName, const platform::EventValues& values);

// One kind of collection item as its events name it: "UnlockRecipe" and
// "recipe_name" for the analytics, "af_collection_unlock_recipe" and
// "af_recipe_name" for the attribution.
struct ItemKind {
    const char* title;  // "Recipe"
    const char* key;    // "recipe"
};
inline constexpr ItemKind kRecipeKind{"Recipe", "recipe"};
inline constexpr ItemKind kTruckKind{"Truck", "truck"};

// A first unlock of the named item.
void logUnlock(ItemKind kind, const std::string& name);
// A new level: the top one (maxLevel) logs the maximum event, any other the
// upgrade event with the level.
void logLevel(ItemKind kind, const std::string& name, int level, int maxLevel);

// A static record's display name, or "" for a record the manifest lacks.
template <class Record>
std::string nameOf(const Record* record) {
    return record ? record->Name() : std::string();
}

}  // namespace app::collection
