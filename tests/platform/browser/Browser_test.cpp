/*
 * Checks which addresses may be opened and what two browsers do with them. The desktop browser
 * logs and can be kept from launching anything, while the recording one keeps the addresses it
 * accepted. Both return false for a refused address, and the recorder can also be told to throw.
 */
#include "platform/browser/Browser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "platform/browser/DesktopBrowser.h"
#include "platform/browser/RecordingBrowser.h"

namespace {

struct BrowserUrlCase {
    const char* url;
    bool openable;
};

class OpenableUrl : public ::testing::TestWithParam<BrowserUrlCase> {};

TEST_P(OpenableUrl, OnlyPlainWebAddressesPass) {
    EXPECT_EQ(platform::isOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// Both https rows without a host fail, as do other schemes and addresses holding a space, a line
// break, a quote or shell characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenableUrl,
    ::testing::Values(BrowserUrlCase{"https://www.example.com/terms-of-use/", true},
                      BrowserUrlCase{"http://127.0.0.1:8080/privacy-policy/", true},
                      BrowserUrlCase{"https://", false}, BrowserUrlCase{"https:///path", false},
                      BrowserUrlCase{"file:///etc/passwd", false},
                      BrowserUrlCase{"javascript:alert(1)", false},
                      BrowserUrlCase{"https://a.example/ --new-window", false},
                      BrowserUrlCase{"https://a.example/\n", false},
                      BrowserUrlCase{"https://a.example/\"x", false},
                      BrowserUrlCase{"https://a.example/$(id)`x`", false},
                      BrowserUrlCase{"", false}));

TEST(DesktopBrowser, WithoutLaunchingItLogsTheAddressAndNeverSpawns) {
    eng::LogCapture log;
    // With false the browser only logs, yet an accepted address still returns true.
    platform::DesktopBrowser browser(false);
    EXPECT_TRUE(browser.openUrl("https://www.example.com/terms-of-use/"));
    EXPECT_TRUE(
        log.contains("Browser: opening https://www.example.com/terms-of-use/ (logged only)"));
    EXPECT_FALSE(browser.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("Browser: refused to open a malformed address"));
}

TEST(DesktopBrowser, TheLogSwitchWinsOverADisplay) {
    const char* display = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards that pointer
    // serves only to tell whether the variable was set.
    const std::string saved = display ? display : "";
    setenv("DISPLAY", ":99", 1);
    setenv("QG_BROWSER", "log", 1);
    // An expectation that does not stop the test, so the environment is still put back below if it
    // fails.
    EXPECT_FALSE(platform::DesktopBrowser().launches());
    unsetenv("QG_BROWSER");
    // A variable that was unset is removed again, not left as an empty string.
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

TEST(RecordingBrowser, KeepsWhatWasAskedAndCanFail) {
    platform::RecordingBrowser browser;
    EXPECT_TRUE(browser.openUrl("https://a.example/x/"));
    EXPECT_FALSE(browser.openUrl("ftp://a.example/"));
    // The refused ftp address is not kept among the opened ones.
    EXPECT_EQ(browser.openedUrls(), std::vector<std::string>{"https://a.example/x/"});
    browser.failCalls("openUrl", "no browser");
    EXPECT_THROW(browser.openUrl("https://a.example/y/"), platform::ServiceError);
}

}  // namespace
