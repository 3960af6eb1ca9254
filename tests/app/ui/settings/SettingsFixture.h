// A world for the settings screen: the shop's world (a loaded database,
// the real templates, the flows recorded) with analytics on, a recording
// browser, the in-process support service, the Facebook stand-in and the
// confirm and continue prompts' class-wide state reset on both ends.
#pragma once

#include "app/common/ConstantsApp.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "app/ui/settings/ScreenSettings.h"
#include "app/ui/widgets/Widgets.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/support/InProcessCustomerSupport.h"

namespace test {

inline void resetSettingsState() {
    app::ScreenSettings::resetForTests();
    app::ScreenPromptConfirm::resetForTests();
    app::ScreenPromptContinue::resetForTests();
    app::FacebookAccount::resetForTests();
    app::FacebookSDK::resetForTests();
    app::ScreenLoading::Message.reset();
}

class SettingsFixture : public ShopFixture {
protected:
    SettingsFixture() {
        resetSettingsState();
        app::registerWidgetComponents();  // the switches' look
        app::ScreenSettings::registerType();
        app::ScreenPromptConfirm::registerType();
        app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ServiceSettings settings = app::ConstantsApp::serviceSettings();
        settings.supportApiKey = "0123456789abcdef0123456789abcdef";
        settings.supportAppId = "quilo_platform_20190412093015221-0a1b2c3d4e5f607";
        settings.publisherSiteAddress = "https://www.example.com/";
        app::ConstantsApp::setServiceSettings(settings);
        app::FacebookSDK::setSdk(&services.facebook);
        world.setService<platform::Browser>(&browser);
        world.setService<platform::CustomerSupport>(&support);
        app::I18n::LoadLanguage("English", &store);  // the messages' real texts
        load();
    }
    ~SettingsFixture() override {
        app::ConstantsApp::unbindServices(&services.analytics, &services.attribution);
        resetSettingsState();
    }

    app::ScreenSettings* open() { return openScreen<app::ScreenSettings>("Settings"); }
    app::ScreenPromptConfirm* openConfirm() {
        return openScreen<app::ScreenPromptConfirm>("PromptConfirm");
    }
    // The prompt closed as its close flow does, and gone.
    void closePrompt(app::ScreenPromptConfirm* prompt) {
        prompt->Close();
        seconds(1);
    }
    std::vector<platform::AttributionEvent> attributed(std::string_view name) const {
        return services.attribution.events(name);
    }
    std::vector<platform::AnalyticsEvent> analytics(std::string_view name) const {
        std::vector<platform::AnalyticsEvent> out;
        for (const auto& e : services.analytics.events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static std::string param(const platform::AnalyticsEvent& e, std::string_view key) {
        for (const auto& p : e.parameters)
            if (p.name == key) return p.valueText();
        return {};
    }

    platform::RecordingBrowser browser;
    platform::InProcessCustomerSupport support;
};

}  // namespace test
