/*
 * Tests the static holder of the app's service bindings, pause counter, service keys and
 * preferences. Because that state is static, the fixture resets it before and after each test and
 * binds in-process services whose recorded events can be read back. The file tests work in a
 * temporary directory and clear a value in memory before loading it, so what they find afterwards
 * came from disk. Saving and loading preferences needs SaveLoadXml configured first, and that is
 * static state of its own.
 */
#include "app/common/ConstantsApp.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"
#include "pw/input/InputManager.h"
#include "pw/saving/SaveLoadXml.h"
#include "support/temp_dir.h"

namespace {

using app::ConstantsApp;
using platform::AnalyticsParameter;

class ConstantsAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantsApp::resetForTests();
        ConstantsApp::bindServices(&analytics, &attribution);
    }
    // The services are bound by address, so the reset happens here, while both members still
    // exist.
    void TearDown() override { ConstantsApp::resetForTests(); }
    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
};

TEST_F(ConstantsAppTest, AnalyticsEventsAreDroppedUntilTheServiceIsReadyAttributionIsNot) {
    // AnalyticsEnabled is not set in this test, so the analytics event goes nowhere, while
    // attribution has no such gate and gets its event at once.
    ConstantsApp::LogAnalyticsEvent("pvp", "StartMatch",
                                    {AnalyticsParameter::number("level_id", 3)});
    ConstantsApp::SendAttributionEvent("af_pvp_start_match", {{"af_level_id", "3"}});
    EXPECT_TRUE(analytics.events().empty());
    ASSERT_EQ(attribution.events().size(), 1u);
    EXPECT_EQ(attribution.events()[0].value("af_level_id"), "3");
}

TEST_F(ConstantsAppTest, ReadyAnalyticsGetsTheCategoryAppendedLast) {
    ConstantsApp::AnalyticsEnabled = true;
    ConstantsApp::LogAnalyticsEvent("1p", "StartMatch",
                                    {AnalyticsParameter::text("city_name", "city_1"),
                                     AnalyticsParameter::number("level_id", 7)});
    // Sent without parameters, so the category is the only one. In the event above it comes third,
    // behind the caller's two, whose order is kept.
    ConstantsApp::LogAnalyticsEvent("pvp", "PvpMatchFailed");
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "StartMatch");
    EXPECT_EQ(events[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::text("city_name", "city_1"),
                                               AnalyticsParameter::number("level_id", 7),
                                               AnalyticsParameter::text("category", "1p")}));
    EXPECT_EQ(events[1].parameters,
              std::vector<AnalyticsParameter>{AnalyticsParameter::text("category", "pvp")});
}

TEST_F(ConstantsAppTest, UnbindingSomeoneElsesServicesKeepsTheBoundOnes) {
    platform::InProcessAnalytics other;
    // The service named here was never bound, so the one from SetUp has to stay and receive the
    // event below.
    ConstantsApp::unbindServices(&other, nullptr);
    ConstantsApp::AnalyticsEnabled = true;
    ConstantsApp::LogAnalyticsEvent("hub", "Open");
    EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(ConstantsAppTest, PauseCounterDrivesTheTimeScaleAndNeverGoesBelowZero) {
    eng::World world;
    // Nothing is paused yet, so the counter must stay at 0. Had it gone to -1, the two pauses and
    // one unpause below would end at 0 and the game would count as running. From 0 they end at 1,
    // still paused with a time scale of 0.
    ConstantsApp::unpause();
    EXPECT_FALSE(ConstantsApp::isPaused());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    ConstantsApp::pause();
    ConstantsApp::pause();
    ConstantsApp::unpause();
    EXPECT_TRUE(ConstantsApp::isPaused());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    ConstantsApp::unpauseImmediate();
    EXPECT_FALSE(ConstantsApp::isPaused());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ConstantsAppTest, NotchHeightIsTheScreenAboveTheSafeAreaLessFourAndNeverUsed) {
    test::TempDir dir;
    eng::Application application(dir.path(), dir.path(), "en_US.UTF-8");
    // The area starts at 0 and is 1840 high on a screen of 1920, which leaves 80 above it; less 4
    // gives 76. DeviceHasScreenNotch still answers false.
    application.setSafeArea({0, 0, 1080, 1840});  // 1920 high
    EXPECT_FLOAT_EQ(ConstantsApp::DEVICE_NOTCH_HEIGHT(application), 76.0f);
    EXPECT_FALSE(ConstantsApp::DeviceHasScreenNotch());
}

TEST_F(ConstantsAppTest, ServiceKeysComeFromTheBuildsFileOverTheShippedValues) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Resources/Data/settings");
    std::string error;
    // The file sets only two values. The attribution key is replaced directly, the package name
    // shows up at the end of the store link, and ADS_APP_KEY, which the file does not mention,
    // keeps its shipped value.
    ASSERT_TRUE(eng::writeFileAtomically(
        dir / "Resources/Data/settings/services.json",
        R"({"attributionDevKey":"devkey-b","attributionPackageNameAndroid":"com.b"})", error));
    eng::AssetStore store(dir.path(), dir / "Resources");
    ConstantsApp::loadServiceSettings(nullptr);  // no store: nothing changes
    EXPECT_EQ(ConstantsApp::ATTRIBUTION_DEV_KEY, "QmTbwRxkPLdaEgHsoNcUyZ");
    ConstantsApp::loadServiceSettings(&store);
    EXPECT_EQ(ConstantsApp::ATTRIBUTION_DEV_KEY, "devkey-b");
    EXPECT_EQ(ConstantsApp::ADS_APP_KEY, "c3e91b04");
    EXPECT_EQ(ConstantsApp::APP_STORE_URL, "https://play.google.com/store/apps/details?id=com.b");
    // A reset also undoes loaded keys, so a test that loads a file does not change what the next
    // one reads.
    ConstantsApp::resetForTests();
    EXPECT_EQ(ConstantsApp::ATTRIBUTION_DEV_KEY, "QmTbwRxkPLdaEgHsoNcUyZ");
}

TEST_F(ConstantsAppTest, PreferencesRoundTripThroughThePreferencesFile) {
    test::TempDir dir;
    eng::Application application(dir.path(), dir.path(), "en_US.UTF-8");
    pw::SaveLoadXml::resetForTests();
    // Points saving at this test's directory, which is why prefs.xml is expected there. The reset
    // at the end keeps later tests from inheriting these settings.
    pw::SaveLoadXml::configure(pw::SaveSettings::forApplication(application));
    ConstantsApp::preferences.muteMusic = true;
    ConstantsApp::preferences.setInput("MOVE_UP", "W", "None", "None");
    eng::LogCapture log;
    ConstantsApp::savePreferences();
    EXPECT_TRUE(log.contains("[ConstantsApp](savePreferences) Save Preferences Complete"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.xml"));

    // Blank preferences in memory, so that muteMusic and MOVE_UP can only come back from the file.
    ConstantsApp::preferences = pw::DataPrefs{};
    bool completed = false;
    // The callback has to run before loadPreferences returns: the flag is checked right after it,
    // with no frame stepped in between.
    ConstantsApp::loadPreferences([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(ConstantsApp::preferences.muteMusic);
    EXPECT_TRUE(ConstantsApp::preferences.hasInput("MOVE_UP"));
    pw::SaveLoadXml::resetForTests();
}

TEST_F(ConstantsAppTest, InputBindingsSurviveTheirTripThroughThePreferencesFile) {
    test::TempDir dir;
    eng::Application application(dir.path(), dir.path(), "en_US.UTF-8");
    pw::SaveLoadXml::resetForTests();
    pw::SaveLoadXml::configure(pw::SaveSettings::forApplication(application));
    pw::InputManager::resetForTests();
    // Three actions are registered without a key and only MOVE_UP then gets one, so the file is
    // written from a mix of bound and unbound inputs.
    for (pw::INPUT_TYPE type :
         {pw::INPUT_TYPE::MOVE_LEFT, pw::INPUT_TYPE::MOVE_UP, pw::INPUT_TYPE::MOVE_DOWN})
        pw::InputManager::addAction(type, false, true, pw::InputBinding::none());
    pw::InputManager::actionSet()
        .getGameBinding(pw::INPUT_TYPE::MOVE_UP)
        ->setBindings(eng::Key::W, true);
    eng::LogCapture log;
    // Does two things in one call: it turns the live bindings into preference entries, where the
    // key W becomes the text "W", and it saves the file.
    ConstantsApp::saveInputBindings();
    EXPECT_TRUE(log.contains("[ConstantsApp](savePreferences) Save Preferences Complete"));
    ASSERT_TRUE(ConstantsApp::preferences.hasInput("MOVE_UP"));
    EXPECT_EQ(ConstantsApp::preferences.getInput("MOVE_UP")->key, "W");

    // A fresh run: the hub's bindings come back from the file.
    ConstantsApp::preferences = pw::DataPrefs{};
    // Resetting the manager drops the binding to W. The same actions are registered again before
    // the load, since the stored key needs a MOVE_UP binding to go to.
    pw::InputManager::resetForTests();
    for (pw::INPUT_TYPE type :
         {pw::INPUT_TYPE::MOVE_LEFT, pw::INPUT_TYPE::MOVE_UP, pw::INPUT_TYPE::MOVE_DOWN})
        pw::InputManager::addAction(type, false, true, pw::InputBinding::none());
    ConstantsApp::loadPreferences({});
    EXPECT_EQ(pw::InputManager::actionSet().getGameBinding(pw::INPUT_TYPE::MOVE_UP)->defaultKey(),
              eng::Key::W);
    // An action without a key is logged and passed over, and it does not keep MOVE_UP from coming
    // back.
    EXPECT_TRUE(log.contains("Ignoring binding-less input MOVE_LEFT"));
    pw::InputManager::resetForTests();
    pw::SaveLoadXml::resetForTests();
}

}  // namespace
