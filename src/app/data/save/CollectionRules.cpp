#include "app/data/save/CollectionRules.h"

#include "app/data/DataText.h"

namespace app::collection {

const RemoteSettingsData& remoteSettings() { return CurrentRemoteSettings(); }

int tierOf(int level, int maxLevel, int levelsPerTier) {
    if (level > maxLevel) level = maxLevel;
    if (level <= 0) level = 1;
    if (levelsPerTier <= 0) levelsPerTier = 1;
    const int tier = (level + levelsPerTier - 1) / levelsPerTier;
    return tier <= 0 ? 1 : tier;
}

void logEvent(const std::string& analyticsName,
              std::vector<platform::AnalyticsParameter> parameters,
              const std::string& attributionName, const platform::EventValues& values) {
    ConstantsApp::LogAnalyticsEvent("collection_screen", analyticsName, std::move(parameters));
    ConstantsApp::SendAttributionEvent(attributionName, values);
}

}  // namespace app::collection
