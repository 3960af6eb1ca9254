/*
 * Turns a level into a tier and reports unlocks and level changes. Both reports build their names
 * from the item kind and go through logEvent, which sends each one to analytics first and then to
 * attribution.
 */
#include "app/data/save/CollectionRules.h"

#include "app/data/DataText.h"

namespace app::collection {

const RemoteSettingsData& remoteSettings() {
    return CurrentRemoteSettings();
}

int tierOf(int level, int maxLevel, int levelsPerTier) {
    if (level > maxLevel) level = maxLevel;
    // Comes after the cap, so a maxLevel of 0 or less still ends at level 1.
    if (level <= 0) level = 1;
    if (levelsPerTier <= 0) levelsPerTier = 1;
    // Adding levelsPerTier - 1 makes the integer division round up: with 5 levels per tier, level
    // 5 gives 9 / 5 = 1 and level 6 gives 10 / 5 = 2.
    const int tier = (level + levelsPerTier - 1) / levelsPerTier;
    return tier <= 0 ? 1 : tier;
}

void logEvent(const std::string& analyticsName,
              std::vector<platform::AnalyticsParameter> parameters,
              const std::string& attributionName, const platform::EventValues& values) {
    ConstantsApp::LogAnalyticsEvent("collection_screen", analyticsName, std::move(parameters));
    ConstantsApp::SendAttributionEvent(attributionName, values);
}

void logUnlock(ItemKind kind, const std::string& name) {
    const std::string key = kind.key;
    logEvent(std::string("Unlock") + kind.title,
             {platform::AnalyticsParameter::text(key + "_name", name)},
             "af_collection_unlock_" + key, {{"af_" + key + "_name", name}});
}

void logLevel(ItemKind kind, const std::string& name, int level, int maxLevel) {
    const std::string key = kind.key;
    // Only an exact match counts as the maximum; a level above maxLevel is logged as an upgrade.
    if (level == maxLevel) {
        logEvent(std::string("Max") + kind.title,
                 {platform::AnalyticsParameter::text(key + "_name", name)},
                 "af_collection_max_" + key, {{"af_" + key + "_name", name}});
        return;
    }
    logEvent(std::string("Upgrade") + kind.title,
             {platform::AnalyticsParameter::text(key + "_name", name),
              platform::AnalyticsParameter::number(key + "_level", level)},
             "af_collection_upgrade_" + key,
             {{"af_" + key + "_name", name}, {"af_" + key + "_level", std::to_string(level)}});
}

}  // namespace app::collection
