// The settings screen: tabs, the sound and notification switches, the
// build string, the support and web pages, and the prompts it opens.
#include "app/ui/settings/ScreenSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SettingsFixture.h"
#include "app/data/save/GameData.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "pw/sound/SoundManager.h"

namespace {

using app::FLOW;
using app::ScreenSettings;
using SettingsTab = ScreenSettings::TAB_TYPE;

class ScreenSettingsTest : public test::SettingsFixture {};

// Opening shows the General page without logging a content view; only the clicks that follow may
// add one.
TEST_F(ScreenSettingsTest, OpensOnGeneralAndOnlyClickedTabsAreLogged) {
    ScreenSettings* settings = open();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->shownTab(), SettingsTab::General);
    EXPECT_TRUE(settings->pageShown(SettingsTab::General));
    EXPECT_TRUE(attributed("af_content_view").empty());
    // Taken after opening, so closes raised on the way in do not count against the clicks.
    const int couponCloses = raisedCount(FLOW::COUPON_CLOSE);

    // General comes last because the screen already opens on it; after three other tabs, a click
    // on it is a real change.
    const struct {
        void (ScreenSettings::*click)();
        SettingsTab tab;
        const char* id;
    } cases[] = {
        {&ScreenSettings::ToggleShowTechnical, SettingsTab::Technical, "tab_settings_Technical"},
        {&ScreenSettings::ToggleShowLanguage, SettingsTab::Language, "tab_settings_Language"},
        {&ScreenSettings::ToggleShowNotifications, SettingsTab::Notifications,
         "tab_settings_Notifications"},
        {&ScreenSettings::ToggleShowGeneral, SettingsTab::General, "tab_settings_General"}};
    // Counts the clicks so far. After the third, there must be exactly three content views and
    // three coupon closes above the starting count, so a tab that logs twice or not at all fails
    // at its own step.
    int n = 0;
    for (const auto& c : cases) {
        (settings->*c.click)();
        ++n;
        // Walks every tab, not just the clicked one, so a page left showing behind the new one is
        // caught.
        for (int i = 0; i < ScreenSettings::kTabs; ++i)
            EXPECT_EQ(settings->pageShown(static_cast<SettingsTab>(i)),
                      static_cast<SettingsTab>(i) == c.tab)
                << c.id;
        ASSERT_EQ(attributed("af_content_view").size(), static_cast<std::size_t>(n));
        EXPECT_EQ(attributed("af_content_view").back().value("af_content_id"), c.id);
        // Any open coupon screen closes on every tab change.
        EXPECT_EQ(raisedCount(FLOW::COUPON_CLOSE), couponCloses + n);
    }
}

TEST_F(ScreenSettingsTest, ShowsTheBuildString) {
    ScreenSettings* settings = open();
    ASSERT_TRUE(settings->versionText);
    EXPECT_EQ(settings->versionText->text(),
              app::I18n::GetStringFormat("settings_version", {"1.0.17-135"}));
    // The comparison above would also hold if the text had no place for the argument, since both
    // sides would lack it. This one makes sure the build number really appears.
    EXPECT_NE(settings->versionText->text().find("1.0.17-135"), std::string::npos);
}

// One row per sound channel. The member pointers let a single test body work on any switch and its
// stored flag.
struct SettingsMuteCase {
    const char* name;
    eng::Toggle* ScreenSettings::*toggle;
    // True means muted, the opposite of the switch: switch off, flag true.
    bool (app::GameData::*flag)() const;
    bool (*channelMuted)();
    const char* analytics;
    const char* attribution;
};

class SettingsSoundSwitches : public ScreenSettingsTest,
                              public ::testing::WithParamInterface<SettingsMuteCase> {};

// Each change is checked straight after setIsOn with no frame in between, so storing, muting and
// logging all have to happen within that call.
TEST_P(SettingsSoundSwitches, OffMutesAtOnceStoresAndLogsThenOnUndoesIt) {
    const SettingsMuteCase& c = GetParam();
    ScreenSettings* settings = open();
    eng::Toggle* toggle = settings->*c.toggle;
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(false);
    EXPECT_TRUE((app::Database::GameData()->*c.flag)());
    EXPECT_TRUE(c.channelMuted());
    // Exactly one event after switching off, found at index 0; switching back on adds the second,
    // read at index 1 below. Both the analytics and the attribution event carry the muted state,
    // not the switch's state, as the text "True" or "False".
    ASSERT_EQ(analytics(c.analytics).size(), 1u);
    EXPECT_EQ(param(analytics(c.analytics)[0], "muted"), "True");
    EXPECT_EQ(param(analytics(c.analytics)[0], "category"), "settings");
    EXPECT_EQ(attributed(c.attribution).at(0).value("af_muted"), "True");
    toggle->setIsOn(true);
    EXPECT_FALSE((app::Database::GameData()->*c.flag)());
    EXPECT_FALSE(c.channelMuted());
    EXPECT_EQ(param(analytics(c.analytics).at(1), "muted"), "False");
    EXPECT_EQ(attributed(c.attribution).at(1).value("af_muted"), "False");
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// the row.
INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsSoundSwitches,
    ::testing::Values(
        SettingsMuteCase{"music", &ScreenSettings::musicToggle, &app::GameData::IsMusicMuted,
                         [] { return pw::SoundManager::musicController().Mute(); }, "MutedMusic",
                         "af_settings_muted_music"},
        SettingsMuteCase{"sfx", &ScreenSettings::sfxToggle, &app::GameData::IsSfxMuted,
                         [] { return pw::SoundManager::sfxController().Mute(); }, "MutedSFX",
                         "af_settings_muted_sfx"},
        SettingsMuteCase{"voice", &ScreenSettings::voToggle, &app::GameData::IsVoMuted,
                         [] { return pw::SoundManager::voiceController().Mute(); }, "MutedVO",
                         "af_settings_muted_vo"}),
    [](const auto& info) { return std::string(info.param.name); });

// The choices are stored before the screen opens, since it reads them while opening. The two kinds
// of flag run opposite ways: sfx muted = true gives an off switch, and deal notifications enabled
// = false gives an off switch too.
TEST_F(ScreenSettingsTest, TheSwitchesOpenOnTheStoredChoices) {
    app::Database::GameData()->setIsSfxMuted(true);
    app::Database::GameData()->setDealNotificationEnabled(false);
    ScreenSettings* settings = open();
    EXPECT_TRUE(settings->musicToggle->isOn());
    EXPECT_FALSE(settings->sfxToggle->isOn());
    EXPECT_TRUE(settings->eventNotificationToggle->isOn());
    EXPECT_FALSE(settings->dealNotificationToggle->isOn());
    // Presetting them ran no handler.
    EXPECT_TRUE(analytics("MutedSFX").empty());
    // If presetting went through the change handlers, merely opening the screen would log a toggle
    // the player never made.
    EXPECT_TRUE(analytics("NotificationToggled").empty());
}

struct SettingsNotificationCase {
    eng::Toggle* ScreenSettings::*toggle;
    // True means enabled, so unlike the mute flags it follows the switch directly.
    bool (app::GameData::*flag)() const;
    const char* type;
};

class SettingsNotificationSwitches
    : public ScreenSettingsTest,
      public ::testing::WithParamInterface<SettingsNotificationCase> {};

// Switches one kind off and expects the stored flag and exactly one event in each of the two
// services. All kinds share the same event names, so the type parameter is what tells them apart.
TEST_P(SettingsNotificationSwitches, StoreTheWishAndLogIt) {
    const SettingsNotificationCase& c = GetParam();
    ScreenSettings* settings = open();
    (settings->*c.toggle)->setIsOn(false);
    EXPECT_FALSE((app::Database::GameData()->*c.flag)());
    const auto events = analytics("NotificationToggled");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(param(events[0], "notification_type"), c.type);
    EXPECT_EQ(param(events[0], "enabled"), "False");
    const auto attribution = attributed("af_settings_notification_toggle");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].value("af_notification_type"), c.type);
    EXPECT_EQ(attribution[0].value("af_enabled"), "False");
}

// No name function is given, so the cases appear in the test output by index, 0 for events to 3
// for social.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsNotificationSwitches,
    ::testing::Values(SettingsNotificationCase{&ScreenSettings::eventNotificationToggle,
                                               &app::GameData::EventNotificationEnabled, "events"},
                      SettingsNotificationCase{&ScreenSettings::dealNotificationToggle,
                                               &app::GameData::DealNotificationEnabled, "deals"},
                      SettingsNotificationCase{&ScreenSettings::idleTruckNotificationToggle,
                                               &app::GameData::IdleTruckNotificationEnabled,
                                               "idle_truck"},
                      SettingsNotificationCase{&ScreenSettings::socialNotificationToggle,
                                               &app::GameData::SocialNotificationEnabled,
                                               "social"}));

TEST_F(ScreenSettingsTest, WebPagesOpenOnThePublisherSiteBeforeTheirEvents) {
    ScreenSettings* settings = open();
    settings->OnTermsOfServiceClick();
    settings->OnPrivacyPolicyClick();
    // The whole list is compared, so each click opens one page and they come in click order. The
    // page path is joined to the publisher site address the fixture sets, which already ends in a
    // slash.
    EXPECT_EQ(browser.openedUrls(),
              (std::vector<std::string>{"https://www.example.com/terms-of-use/",
                                        "https://www.example.com/privacy-policy/"}));
    EXPECT_EQ(attributed("af_settings_eula_click").size(), 1u);
    EXPECT_EQ(analytics("PrivacyPolicyClick").size(), 1u);
}

TEST_F(ScreenSettingsTest, HelpAndFaqGoToTheInstalledSupportServiceAndAFailureIsLogged) {
    ScreenSettings* settings = open();
    // Opening the screen is enough to install the support service; no help button has been clicked
    // yet.
    EXPECT_TRUE(support.installed());
    EXPECT_EQ(support.last("install")->param("domain"),
              app::ConstantsApp::serviceSettings().supportDomain);
    settings->OnHelpOpen();
    settings->OnFAQClick();
    EXPECT_EQ(support.count("showConversation"), 1);
    EXPECT_EQ(support.count("showFAQs"), 1);
    EXPECT_EQ(attributed("af_settings_help_click").size(), 1u);
    EXPECT_EQ(analytics("FAQClick").size(), 1u);
    // Set only after the first FAQ click has succeeded, so the counts above are those of working
    // calls. The capture starts after it too and so holds just what the failing click logs.
    support.failCalls("showFAQs");
    eng::LogCapture log;
    settings->OnFAQClick();
    EXPECT_TRUE(log.containsPart("The support FAQ could not be shown"));
}

// The fixture's constructor has already set a usable key, so it is cleared here, before opening,
// because the install is attempted while the screen opens. The screen then logs the problem and
// never calls install.
TEST_F(ScreenSettingsTest, WithoutAnApiKeyTheSupportIsNotInstalled) {
    app::ServiceSettings settings = app::ConstantsApp::serviceSettings();
    settings.supportApiKey.clear();
    app::ConstantsApp::setServiceSettings(settings);
    eng::LogCapture log;
    open();
    EXPECT_FALSE(support.called("install"));
    EXPECT_TRUE(log.containsPart("Customer support settings are unusable"));
}

TEST_F(ScreenSettingsTest, CreditsAndCouponsOpenTheirScreens) {
    ScreenSettings* settings = open();
    settings->OnCreditsClick();
    settings->OnCouponsClick();
    EXPECT_EQ(raisedCount(FLOW::CREDITS_OPEN), 1);
    EXPECT_EQ(raisedCount(FLOW::COUPON_OPEN), 1);
}

// Changes a setting first so that there is something unsaved when the screen is left.
TEST_F(ScreenSettingsTest, CloseClosesTheCouponsTooAndLeavingSavesLocally) {
    ScreenSettings* settings = open();
    settings->musicToggle->setIsOn(false);
    settings->OnClickClose();
    EXPECT_EQ(raisedCount(FLOW::SETTINGS_CLOSE), 1);
    EXPECT_GE(raisedCount(FLOW::COUPON_CLOSE), 2);
    // The close click only raises the flow, which the fixture records, so the test closes the
    // screen itself. The second of frames lets the screen finish closing and the save be written.
    settings->Close();
    seconds(1);
    // The screen is gone and its change is in the local save.
    EXPECT_TRUE(app::Database::GameData() && !app::Database::GameData()->IsDirty());
    // A missing file is read as an empty object, so the lookup below falls back to false and the
    // test fails with the saved text shown instead of stopping on an exception.
    const auto saved =
        nlohmann::json::parse(eng::readFileText(file("GameData")).value_or("{}"), nullptr, false);
    EXPECT_EQ(saved.value("isMusicMuted", false), true) << saved.dump();
}

TEST_F(ScreenSettingsTest, TheFacebookButtonsFollowTheLogIn) {
    ScreenSettings* settings = open();
    ASSERT_TRUE(settings->linkFacebookBtn && settings->unlinkFacebookBtn);
    EXPECT_TRUE(settings->linkFacebookBtn->activeSelf());
    EXPECT_FALSE(settings->unlinkFacebookBtn->activeSelf());
    services.facebook.setLoggedIn(true);
    app::FacebookAccount::LoggedIn.raise();
    EXPECT_FALSE(settings->linkFacebookBtn->activeSelf());
    EXPECT_TRUE(settings->unlinkFacebookBtn->activeSelf());
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString("settings_prompt_facebook_linked"));
    // A cancelled log-in replaces the linked message left by the step before, so the check cannot
    // pass on old text.
    app::FacebookAccount::Cancelled.raise();
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString("init_facebook_login_error"));
}

}  // namespace
