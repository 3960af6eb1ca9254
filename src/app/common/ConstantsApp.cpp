/*
 * Passes analytics and attribution events on to services bound at run time, and carries the pause
 * count, the preferences record and the service settings over to the world, the files and the
 * input hub. The services are plain pointers this code does not own: events are dropped until
 * bindServices has run and again after unbindServices.
 */
#include "app/common/ConstantsApp.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/input/InputManager.h"
#include "pw/saving/ConstantsSaving.h"
#include "pw/saving/SaveLoadXml.h"

namespace app {

void ConstantsApp::LogAnalyticsEvent(const std::string& category, const std::string& eventName,
                                     std::vector<platform::AnalyticsParameter> parameters) {
    if (!AnalyticsEnabled.load(std::memory_order_acquire)) return;
    // Read once into a local, so the null test and the call use the same pointer. The acquire
    // pairs with the release in bindServices.
    platform::Analytics* analytics = analytics_.load(std::memory_order_acquire);
    if (!analytics) return;
    parameters.push_back(platform::AnalyticsParameter::text("category", category));
    analytics->logEvent(eventName, parameters);
}

void ConstantsApp::SendAttributionEvent(const std::string& eventName,
                                        const platform::EventValues& values) {
    if (attribution_) attribution_->sendEvent(eventName, values);
}

void ConstantsApp::loadServiceSettings(eng::AssetStore* store) {
    if (!store) return;
    ServiceSettings settings;
    settings.overlayFrom(*store);
    setServiceSettings(settings);
}

void ConstantsApp::setServiceSettings(const ServiceSettings& settings) {
    // The public key names are references into this one object, so assigning in place updates
    // them; the store URL is a separate string and has to be derived again.
    serviceSettings_ = settings;
    appStoreUrl_ = settings.appStoreUrl();
}

float ConstantsApp::DEVICE_NOTCH_HEIGHT(const eng::Application& application) {
    const eng::Rect& safe = application.safeArea();
    // The top edge is y plus height: a 2400-pixel screen with a safe area at y 100, 2200 high,
    // gives 2400 - 2300 - 4 = 96.
    return static_cast<float>(application.screenHeight()) - (safe.y + safe.height) - 4.0f;
}

void ConstantsApp::loadPreferences(std::function<void()> complete) {
    pw::SaveLoadXml::readAsync(pw::ConstantsSaving::prefs(), preferences,
                               [complete = std::move(complete)] {
                                   pw::InputManager::loadInputBindings(preferences);
                                   if (complete) complete();
                               });
}

void ConstantsApp::savePreferences() {
    pw::SaveLoadXml::writeAsync(pw::ConstantsSaving::prefs(), preferences, [] {
        eng::Log::info("[ConstantsApp](savePreferences) Save Preferences Complete");
    });
}

void ConstantsApp::saveInputBindings() {
    // The file is written from the callback, once the bindings are in the record.
    pw::InputManager::saveInputBindings(preferences, [] { savePreferences(); });
}

void ConstantsApp::pause() {
    // Pauses nest: after two calls, one unpause leaves the count at 1 and the time scale at 0.
    ++pauseTracker_;
    updatePause();
}

void ConstantsApp::unpause() {
    if (pauseTracker_ > 0) --pauseTracker_;
    updatePause();
}

void ConstantsApp::unpauseImmediate() {
    pauseTracker_ = 0;
    updatePause();
}

void ConstantsApp::updatePause() {
    if (eng::World* world = eng::World::current())
        world->setTimeScale(pauseTracker_ <= 0 ? 1.0f : 0.0f);
}

void ConstantsApp::bindServices(platform::Analytics* analytics,
                                platform::Attribution* attribution) {
    analytics_.store(analytics, std::memory_order_release);
    attribution_ = attribution;
}

void ConstantsApp::unbindServices(const platform::Analytics* analytics,
                                  const platform::Attribution* attribution) {
    // Each pointer is compared on its own, so an owner torn down late does not clear services that
    // a newer one has bound.
    if (analytics_.load() == analytics) analytics_.store(nullptr);
    if (attribution_ == attribution) attribution_ = nullptr;
}

void ConstantsApp::resetForTests() {
    hubInputEnabled = true;
    singlePlayerEnabled = true;
    singlePlayerZoneId = 1;
    deviceHasScreenNotch = false;
    singlePlayerDifficulty = "EASY-PEASY";
    singlePlayerGameMode = "FILL THE LIKES METER";
    AnalyticsEnabled.store(false);
    OfflineModeEnabled = false;
    GameServiceLoginFail = false;
    GameplaySceneName = "gameplay-pvp";
    preferences = pw::DataPrefs{};
    setServiceSettings(ServiceSettings{});
    pauseTracker_ = 0;
    analytics_.store(nullptr);
    attribution_ = nullptr;
}

}  // namespace app
