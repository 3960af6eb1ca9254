// Application-wide settings and switches: the outside services' keys, the
// hub-input and single-player switches, offline mode, the analytics switch,
// the current gameplay scene, a pause counter; and the calls through which
// every subsystem logs analytics and attribution events.
//
// Analytics events are dropped until the analytics service reports ready
// (AnalyticsEnabled, set once from a worker thread, hence atomic); attribution
// events always go out. The application root binds the services at creation
// and reads the build's service settings then.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ServiceSettings.h"
#include "platform/analytics/Analytics.h"
#include "platform/attribution/Attribution.h"
#include "pw/saving/DataPrefs.h"

namespace eng {
class Application;
class AssetStore;
class GameObject;
}  // namespace eng

namespace app {

class ConstantsApp {
    // Declared first: the service keys below refer to it.
    static inline ServiceSettings serviceSettings_;
    static inline std::string appStoreUrl_ = ServiceSettings{}.appStoreUrl();

public:
    // Fixed texts.
    static constexpr std::string_view INFINITE = "INFINITE";
    static constexpr std::string_view QUESTLOG_OPENED = "openedQuestlog";

    // Build settings of the outside services (ServiceSettings.h): the shipped
    // values until loadServiceSettings reads the build's file.
    static inline const std::string& ATTRIBUTION_DEV_KEY = serviceSettings_.attributionDevKey;
    static inline const std::string& ATTRIBUTION_APP_ID_ANDROID =
        serviceSettings_.attributionAppIdAndroid;
    static inline const std::string& ATTRIBUTION_PACKAGE_NAME_ANDROID =
        serviceSettings_.attributionPackageNameAndroid;
    static inline const std::string& ATTRIBUTION_PUSH_PROJECT_NUMBER =
        serviceSettings_.attributionPushProjectNumber;
    static inline const std::string& ADS_APP_KEY = serviceSettings_.adsAppKey;
    static inline const std::string& APP_STORE_URL = appStoreUrl_;
    static inline const std::string& WEB_SERVICE_HOST = serviceSettings_.webServiceHost;

    // Reads the build's service settings file over the shipped values; a
    // malformed file is logged and leaves the shipped values. Without a
    // file the shipped values stay; without a store nothing changes.
    static void loadServiceSettings(eng::AssetStore* store);
    static void setServiceSettings(const ServiceSettings& settings);
    static const ServiceSettings& serviceSettings() { return serviceSettings_; }

    // Switches, with their start values.
    static inline bool hubInputEnabled = true;
    static inline bool singlePlayerEnabled = true;
    static inline int singlePlayerZoneId = 1;
    static inline std::string singlePlayerDifficulty = "EASY-PEASY";
    static inline std::string singlePlayerGameMode = "FILL THE LIKES METER";
    static constexpr float AspectRatioTabletMin = 0.66f;
    static constexpr float AspectRatioTableMax = 0.75f;
    static inline std::atomic<bool> AnalyticsEnabled{false};
    static inline bool OfflineModeEnabled = false;
    static inline bool GameServiceLoginFail = false;
    static inline std::string GameplaySceneName = "gameplay-pvp";
    // The device-preferences file's record (mutes, saved input bindings).
    static inline pw::DataPrefs preferences;

    // Screen height minus the top of the safe area, minus 4 pixels.
    static float DEVICE_NOTCH_HEIGHT(const eng::Application& application);
    // No device counts as notched, so nothing moves for a notch; tests turn
    // it on to check what moves.
    static bool DeviceHasScreenNotch() { return deviceHasScreenNotch; }
    static inline bool deviceHasScreenNotch = false;
    static void MoveScreenAwayFromNotchIfExist(eng::GameObject* /*panel*/) {}

    // Reads `preferences` from the preferences file, applies its saved input
    // bindings to the input hub, then calls `complete`.
    static void loadPreferences(std::function<void()> complete);
    // Writes `preferences` to the preferences file and logs when done.
    static void savePreferences();
    // The input hub's saved actions into `preferences`, then the file.
    static void saveInputBindings();

    // Drops the event while AnalyticsEnabled is false; otherwise sends it
    // with the text parameter "category" appended last.
    static void LogAnalyticsEvent(const std::string& category, const std::string& eventName,
                                  std::vector<platform::AnalyticsParameter> parameters = {});
    // Names and keys begin "af_"; values are text.
    static void SendAttributionEvent(const std::string& eventName,
                                     const platform::EventValues& values);

    // The pause counter: the time scale is 0 while it is above 0, else 1.
    static bool isPaused() { return pauseTracker_ > 0; }
    static void pause();
    static void unpause();  // never below 0
    static void unpauseImmediate();

    // Set by the application root; null services drop their events.
    static void bindServices(platform::Analytics* analytics, platform::Attribution* attribution);
    // Unbinds only when these are the bound ones.
    static void unbindServices(const platform::Analytics* analytics,
                               const platform::Attribution* attribution);

    static void resetForTests();

private:
    static void updatePause();

    static inline int pauseTracker_ = 0;
    static inline std::atomic<platform::Analytics*> analytics_{nullptr};
    static inline platform::Attribution* attribution_ = nullptr;
};

}  // namespace app
