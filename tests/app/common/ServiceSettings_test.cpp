/*
 * Builds app::ServiceSettings from its built-in values and lays JSON over them, either as text
 * through overlay or from a resource file through overlayFrom. An overlay is all or nothing: it
 * returns false and leaves the settings as they were when the text is rejected, and true when it
 * is accepted, even if some keys are unknown. The second argument of overlay is a label for the
 * source, which turns up in the log. Each eng::LogCapture must be created before the call whose
 * messages it is to collect.
 */
#include "app/common/ServiceSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

using app::ServiceSettings;

TEST(ServiceSettingsTest, ShippedValuesStandUntilOverlaid) {
    const ServiceSettings shipped;
    EXPECT_EQ(shipped.attributionDevKey, "QmTbwRxkPLdaEgHsoNcUyZ");
    // The Android app id and the developer key hold the same string, so changing one built-in
    // value without the other fails here.
    EXPECT_EQ(shipped.attributionAppIdAndroid, shipped.attributionDevKey);
    EXPECT_EQ(shipped.adsAppKey, "c3e91b04");
    EXPECT_EQ(shipped.attributionPushProjectNumber.size(), 12u);
    EXPECT_EQ(shipped.appStoreUrl(),
              "https://play.google.com/store/apps/details?id=com.quilo.mobile.quilogrubble");
}

TEST(ServiceSettingsTest, AFileOverridesOnlyTheKeysItGives) {
    ServiceSettings settings;
    eng::LogCapture log;
    ASSERT_TRUE(settings.overlay(
        R"({"adsAppKey":"0badf00d","attributionPackageNameAndroid":"com.example.qg"})", "test"));
    EXPECT_EQ(settings.adsAppKey, "0badf00d");
    // The expected value comes from a fresh object, so this check holds whatever the built-in key
    // is.
    EXPECT_EQ(settings.attributionDevKey, ServiceSettings{}.attributionDevKey);
    // The store page follows the package name.
    EXPECT_EQ(settings.appStoreUrl(),
              "https://play.google.com/store/apps/details?id=com.example.qg");
    EXPECT_TRUE(log.lines().empty());
}

struct MalformedCase {
    const char* name;
    const char* text;
    const char* logged;
};

TEST(ServiceSettingsTest, AMalformedFileIsLoggedAndChangesNothing) {
    // The last case puts a good adsAppKey before a bad attributionDevKey. Neither may be applied,
    // so values cannot be stored one by one as they are parsed.
    const MalformedCase cases[] = {
        {"not JSON", R"({"adsAppKey":"0badf00d")", "are not JSON"},
        {"not an object", R"(["adsAppKey"])", "must be a JSON object"},
        {"wrong type", R"({"adsAppKey":"0badf00d","attributionDevKey":7})", "are malformed"},
    };
    for (const MalformedCase& c : cases) {
        ServiceSettings settings;
        eng::LogCapture log;
        EXPECT_FALSE(settings.overlay(c.text, "services.json")) << c.name;
        EXPECT_EQ(settings, ServiceSettings{}) << c.name;
        EXPECT_TRUE(log.containsPart(c.logged)) << c.name;
        EXPECT_TRUE(log.containsPart("services.json")) << c.name;
    }
}

TEST(ServiceSettingsTest, UnknownKeysAreNamedAndSkipped) {
    ServiceSettings settings;
    eng::LogCapture log;
    // The key differs from adsAppKey only in the case of one letter, so names are matched by exact
    // case. An unknown key is no failure: the result is still true.
    EXPECT_TRUE(settings.overlay(R"({"adsAppkey":"0badf00d"})", "services.json"));
    EXPECT_EQ(settings, ServiceSettings{});
    EXPECT_TRUE(log.containsPart("unknown key \"adsAppkey\""));
}

TEST(ServiceSettingsTest, ReadsTheResourceFileWhenThereIsOne) {
    test::TempDir dir;
    eng::AssetStore store(dir.path(), dir / "Resources");
    std::filesystem::create_directories(dir / "Resources/Data/settings");
    ServiceSettings settings;
    EXPECT_FALSE(settings.overlayFrom(store));  // none: nothing changes, nothing logged
    std::string error;
    ASSERT_TRUE(eng::writeFileAtomically(dir / "Resources/Data/settings/services.json",
                                         R"({"webServiceHost":"http://localhost:8080"})", error));
    // A second store is built once the file exists, so the test does not depend on whether an open
    // store notices files added later.
    eng::AssetStore fresh(dir.path(), dir / "Resources");
    EXPECT_TRUE(settings.overlayFrom(fresh));
    EXPECT_EQ(settings.webServiceHost, "http://localhost:8080");
}

}  // namespace
