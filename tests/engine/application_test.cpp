/*
 * Runs eng::Application against a temporary folder and checks what it stores on disk and what it
 * answers. Building the object creates the data folder, and the device id goes into a file there,
 * so a second object on the same folder plays the part of a later run. Log messages are read
 * through LogCapture, which has to exist before the call under test. The language and address
 * checks run tables of input and expected result.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/file_io.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
protected:
    eng::Application make() { return eng::Application(data, dir / "assets", "en_US.UTF-8"); }

    test::TempDir dir;
    // Must stay below dir: members are initialised in declaration order and this path is built
    // from it.
    fs::path data = dir / "data/nested";
};

TEST_F(ApplicationTest, FoldersAndVersion) {
    eng::Application app = make();
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(app.persistentDataPath(), data);
    EXPECT_EQ(app.streamingAssetsPath(), dir / "assets");
    EXPECT_EQ(app.version(), "1.0.17");
}

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndReadBackLater) {
    std::string first;
    {
        eng::Application app = make();
        first = app.deviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
        EXPECT_EQ(app.deviceId(), first);
    }
    EXPECT_EQ(eng::readFileText(data / "device-id"), first);
    EXPECT_EQ(make().deviceId(), first);

    test::TempDir other;
    EXPECT_NE(eng::Application(other.path(), "", "").deviceId(), first);
}

TEST_F(ApplicationTest, BadDeviceIdFileIsReplaced) {
    // Mixes upper and lower case: made ids are lower case, but a stored one is accepted and
    // returned with its letters unchanged.
    const std::string kept = "0123456789ABCDEF0123456789abcdef";
    struct Case {
        // Length counts after a trailing newline is dropped: 33 digits and 31 digits are refused,
        // while 32 digits plus a newline pass.
        std::string contents;
        bool kept;
    } cases[] = {{"", false},         {"xyz", false}, {kept + "0", false}, {kept.substr(1), false},
                 {kept + "\n", true}, {kept, true}};
    fs::create_directories(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // make() reads it.
        std::ofstream(data / "device-id", std::ios::binary) << c.contents;
        eng::LogCapture log;
        const std::string id = make().deviceId();
        if (c.kept) {
            EXPECT_EQ(id, kept);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(id.size(), 32u);
            EXPECT_TRUE(log.containsPart("is not 32 hex digits; making a new one"));
            EXPECT_EQ(make().deviceId(), id);  // and the new one is stored
        }
    }
}

TEST_F(ApplicationTest, LanguageComesFromTheLocaleCode) {
    // The part before '_' or '-' is compared whole and without regard to case: "ES_mx" gives
    // Spanish, while "eng_US" is Unknown although it starts with "en".
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"nl_NL.UTF-8", "Dutch"},
        {"fr_FR", "French"},
        {"de_DE@euro", "German"},
        {"ru_RU.KOI8-R", "Russian"},
        {"es", "Spanish"},
        {"ES_mx", "Spanish"},
        {"pt-BR", "Portuguese"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"eng_US", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(eng::Application::languageFromLocale(locale), language) << locale;
    }
    EXPECT_EQ(eng::Application(data, "", "nl_BE.UTF-8").systemLanguage(), "Dutch");
}

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:help@example.com", false},
        {"example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    eng::Application app = make();
    std::vector<std::string> handled;
    app.setURLHandler([&](const std::string& url) { handled.push_back(url); });
    std::vector<std::string> accepted;
    for (const auto& [url, ok] : cases) {
        eng::LogCapture log;
        EXPECT_EQ(app.openURL(url), ok) << url;
        if (ok)
            accepted.push_back(url);
        else
            EXPECT_TRUE(log.containsPart("Open URL refused")) << url;
    }
    // Both lists hold the accepted addresses in call order, so a refused one reaches neither the
    // record nor the handler.
    EXPECT_EQ(app.openedURLs(), accepted);
    EXPECT_EQ(handled, accepted);
}

TEST_F(ApplicationTest, WithoutAHandlerAnOpenedAddressIsLogged) {
    eng::Application app = make();
    eng::LogCapture log;
    EXPECT_TRUE(app.openURL("https://example.com/privacy"));
    EXPECT_TRUE(log.contains("Open URL: https://example.com/privacy"));
}

TEST_F(ApplicationTest, ScreenSizeResetsTheSafeArea) {
    eng::Application app = make();
    EXPECT_EQ(app.sleepTimeout(), eng::Application::kSystemSleepSetting);
    EXPECT_FALSE(app.runInBackground());
    app.setSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(app.safeArea(), eng::Rect(0, 80, 1080, 1760));
    // The old area ended at 80 + 1760 = 1840, beyond a screen 1280 high, so a new size has to
    // reset it to the full screen.
    app.setScreenSize(720, 1280);
    EXPECT_EQ(app.screenWidth(), 720);
    EXPECT_EQ(app.screenHeight(), 1280);
    EXPECT_EQ(app.safeArea(), eng::Rect(0, 0, 720, 1280));
}

}  // namespace
