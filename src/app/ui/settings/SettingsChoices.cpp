// The settings screen's switches and links: the three sound mutes, the
// four notification wishes, the support pages, the two web pages, and the
// ways to the credits and the coupons.
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "app/ui/settings/ScreenSettings.h"
#include "app/ui/settings/SoundMutes.h"
#include "engine/log.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "platform/browser/Browser.h"
#include "platform/support/CustomerSupport.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// Gives the report calls one spelling for a flag: true becomes "True" and false becomes "False".
const char* settingsBoolText(bool value) {
    return value ? "True" : "False";
}

// Reports one choice twice, first to analytics under "settings" and then to attribution. Each call
// has its own list and its own key names, so callers write a shared value into both.
void logSettingsChoice(const char* analyticsName, const char* attributionName,
                       std::vector<platform::AnalyticsParameter> parameters,
                       platform::EventValues values) {
    ConstantsApp::LogAnalyticsEvent("settings", analyticsName, std::move(parameters));
    ConstantsApp::SendAttributionEvent(attributionName, values);
}

// The sound switches: the flag is "not on", the channel follows the stored flag.
void storeSettingsMute(const ScreenSettings& screen, eng::Toggle* toggle,
                       void (GameData::*store)(bool), bool (GameData::*stored)() const,
                       const char* analyticsName, const char* attributionName) {
    // The click plays before the checks, so a tap is heard even when nothing can be stored. On the
    // effects switch it is also requested before the channel's mute changes.
    screen.PlayPageForward();
    GameData* settings = Database::GameData();
    // Without a bound toggle or a GameData nothing is stored, muted or reported.
    if (!toggle || !settings) return;
    (settings->*store)(!toggle->isOn());
    // Must follow the store, because it reads the flags back from GameData. It sets all three
    // channels, not just the one whose switch was tapped.
    ApplySoundMutes(*settings);
    // The text comes from the stored flag, not from the toggle. Switching music off makes isOn()
    // false, stores true and reports "True".
    const char* muted = settingsBoolText((settings->*stored)());
    logSettingsChoice(analyticsName, attributionName,
                      {platform::AnalyticsParameter::text("muted", muted)}, {{"af_muted", muted}});
}

// Stores a wish in the toggle's own sense, unlike the mutes: on stores true and reports "True".
// All four wishes share one event name, so the type word is what tells them apart in the reports.
void storeSettingsNotification(const ScreenSettings& screen, eng::Toggle* toggle,
                               void (GameData::*store)(bool), const char* type) {
    screen.PlayPageForward();
    GameData* settings = Database::GameData();
    if (!toggle || !settings) return;
    (settings->*store)(toggle->isOn());
    const char* enabled = settingsBoolText(toggle->isOn());
    logSettingsChoice("NotificationToggled", "af_settings_notification_toggle",
                      {platform::AnalyticsParameter::text("notification_type", type),
                       platform::AnalyticsParameter::text("enabled", enabled)},
                      {{"af_notification_type", type}, {"af_enabled", enabled}});
}

}  // namespace

// Looks the manifest up in the world at each call. A missing manifest or a missing clip means
// silence, not an error.
void ScreenSettings::PlayPageForward() const {
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxUIPageForward)
            pw::SoundManager::sfxController().Play(manifest->sfxUIPageForward);
}

void ScreenSettings::ToggleMusicMuted() {
    // The setter and the getter must name the same flag, since the getter supplies the value that
    // is reported.
    storeSettingsMute(*this, musicToggle, &GameData::setIsMusicMuted, &GameData::IsMusicMuted,
                      "MutedMusic", "af_settings_muted_music");
}

void ScreenSettings::ToggleSfxMuted() {
    storeSettingsMute(*this, sfxToggle, &GameData::setIsSfxMuted, &GameData::IsSfxMuted, "MutedSFX",
                      "af_settings_muted_sfx");
}

void ScreenSettings::ToggleVoMuted() {
    storeSettingsMute(*this, voToggle, &GameData::setIsVoMuted, &GameData::IsVoMuted, "MutedVO",
                      "af_settings_muted_vo");
}

void ScreenSettings::ToggleEventsNotification() {
    storeSettingsNotification(*this, eventNotificationToggle,
                              &GameData::setEventNotificationEnabled, "events");
}

void ScreenSettings::ToggleDealsNotification() {
    storeSettingsNotification(*this, dealNotificationToggle, &GameData::setDealNotificationEnabled,
                              "deals");
}

void ScreenSettings::ToggleIdleTruckNotification() {
    storeSettingsNotification(*this, idleTruckNotificationToggle,
                              &GameData::setIdleTruckNotificationEnabled, "idle_truck");
}

void ScreenSettings::ToggleSocialNotification() {
    storeSettingsNotification(*this, socialNotificationToggle,
                              &GameData::setSocialNotificationEnabled, "social");
}

// The support pages are logged first, the web pages after they opened.
void ScreenSettings::OnHelpOpen() {
    logSettingsChoice("HelpClick", "af_settings_help_click", {}, {});
    // A null service and a refused call end in the same warning. The null test has to come first,
    // as it keeps the call from running on a null pointer.
    if (!help_ || !help_->showConversation({}))
        eng::Log::warning("[ScreenSettings] The support conversation could not be shown");
}

void ScreenSettings::OnFAQClick() {
    logSettingsChoice("FAQClick", "af_settings_faq_click", {}, {});
    if (!help_ || !help_->showFAQs({}))
        eng::Log::warning("[ScreenSettings] The support FAQ could not be shown");
}

// Joins the publisher's site address and one of the page paths, then hands the result to the
// browser. Failure is only logged, so callers go on either way.
void ScreenSettings::openWebPage(const char* path) {
    std::string site = ConstantsApp::serviceSettings().publisherSiteAddress;
    // The path constants start with a slash, so trailing ones are dropped from the address:
    // "site//" and "/terms-of-use/" give "site/terms-of-use/". The empty test must precede back(),
    // which is undefined on an empty string.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    if (!browser_ || !browser_->openUrl(site + path))
        eng::Log::warning(std::string("[ScreenSettings] The web page ") + path +
                          " could not be opened");
}

void ScreenSettings::OnTermsOfServiceClick() {
    openWebPage(kTermsPath);
    // The click is logged even when the page did not open, because openWebPage returns no result.
    logSettingsChoice("EULAClick", "af_settings_eula_click", {}, {});
}

void ScreenSettings::OnPrivacyPolicyClick() {
    openWebPage(kPrivacyPath);
    logSettingsChoice("PrivacyPolicyClick", "af_settings_privacy_policy_click", {}, {});
}

void ScreenSettings::OnCreditsClick() {
    // Only the flow is dispatched here; the click is not reported and the tray is not closed by
    // this method.
    ConstantsEvent::dispatchFlow(FLOW::CREDITS_OPEN);
}

void ScreenSettings::OnCouponsClick() {
    ConstantsEvent::dispatchFlow(FLOW::COUPON_OPEN);
}

}  // namespace app
