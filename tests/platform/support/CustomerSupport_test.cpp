/*
 * Checks the support configuration rules and the two implementations that use them. The rules are
 * tested with one good configuration and copies that each break a single value. Both
 * implementations must be installed with a good configuration before they show a page: the
 * in-process one records its calls, and the desktop one opens addresses in a browser, which is
 * replaced here by a recording one.
 */
#include "platform/support/CustomerSupport.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/support/DesktopCustomerSupport.h"
#include "platform/support/InProcessCustomerSupport.h"

namespace {

// The values sit right on the limits the cases probe: a key of 32 lower-case hex digits, and an
// app id ending in 17 digits, a dash and 15 hex digits.
platform::SupportConfig goodSupportConfig() {
    return {"0123456789abcdef0123456789abcdef", "https://help.example.com",
            "quilo_platform_20190412093015221-0a1b2c3d4e5f607"};
}

struct SupportConfigCase {
    const char* what;
    platform::SupportConfig config;
    bool good;
};

class SupportConfigForm : public ::testing::TestWithParam<SupportConfigCase> {};

// An empty problem text means the configuration is good, so the two sides are compared as
// booleans.
TEST_P(SupportConfigForm, ChecksEachValue) {
    EXPECT_EQ(GetParam().config.problem().empty(), GetParam().good) << GetParam().what;
}

// Works on a fresh copy, so one case cannot affect another. The parameter is a plain function
// pointer, which only lambdas without captures convert to.
platform::SupportConfig withSupportChange(void (*change)(platform::SupportConfig&)) {
    platform::SupportConfig c = goodSupportConfig();
    change(c);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SupportConfigForm,
    ::testing::Values(
        SupportConfigCase{"good", goodSupportConfig(), true},
        SupportConfigCase{"upper-case key", withSupportChange([](auto& c) {
                              c.apiKey = "0123456789ABCDEF0123456789abcdef";
                          }),
                          false},
        SupportConfigCase{"short key", withSupportChange([](auto& c) { c.apiKey = "0123"; }),
                          false},
        SupportConfigCase{"empty key", withSupportChange([](auto& c) { c.apiKey.clear(); }), false},
        SupportConfigCase{"plain http domain",
                          withSupportChange([](auto& c) { c.domain = "http://help.example.com"; }),
                          false},
        SupportConfigCase{"no publisher", withSupportChange([](auto& c) {
                              // Everything before the first underscore is gone, while the rest of
                              // the id stays valid.
                              c.appId = "_platform_20190412093015221-0a1b2c3d4e5f607";
                          }),
                          false},
        SupportConfigCase{"16 digits", withSupportChange([](auto& c) {
                              // One digit short of the 17 in the good id.
                              c.appId = "quilo_platform_2019041209301522-0a1b2c3d4e5f607";
                          }),
                          false},
        SupportConfigCase{"no dash", withSupportChange([](auto& c) {
                              c.appId = "quilo_platform_20190412093015221x0a1b2c3d4e5f607";
                          }),
                          false},
        SupportConfigCase{"14 hex", withSupportChange([](auto& c) {
                              // One hex digit short of the 15 in the good id.
                              c.appId = "quilo_platform_20190412093015221-0a1b2c3d4e5f60";
                          }),
                          false}));

TEST(InProcessCustomerSupport, ShowsPagesOnlyAfterAGoodInstallAndNeverRecordsTheKey) {
    platform::InProcessCustomerSupport support;
    EXPECT_FALSE(support.showConversation({}));
    // The failed install comes before the good one, which shows that a rejected configuration does
    // not block a later install.
    EXPECT_FALSE(support.install(withSupportChange([](auto& c) { c.apiKey = "bad"; })));
    EXPECT_TRUE(support.install(goodSupportConfig()));
    EXPECT_TRUE(support.showConversation({}));
    EXPECT_TRUE(support.showFAQs({}));
    // Searches for the first half of the key, so a shortened copy in a recorded value would be
    // caught as well.
    for (const auto& call : support.calls())
        for (const auto& [key, value] : call.params)
            EXPECT_EQ(value.find("0123456789abcdef"), std::string::npos);
    support.failCalls("showFAQs");
    EXPECT_FALSE(support.showFAQs({}));
    // Counts the successful call and the failed one.
    EXPECT_EQ(support.count("showFAQs"), 2);
}

TEST(DesktopCustomerSupport, OpensTheSupportPagesThroughTheBrowser) {
    platform::RecordingBrowser browser;
    platform::DesktopCustomerSupport support(browser);
    eng::LogCapture log;
    EXPECT_FALSE(support.showFAQs({}));
    EXPECT_TRUE(log.containsPart("Customer support is not installed"));
    platform::SupportConfig config = goodSupportConfig();
    // The trailing slash is accepted by install and must not show up doubled in the opened
    // addresses.
    config.domain += "/";
    ASSERT_TRUE(support.install(config));
    EXPECT_TRUE(support.showConversation({}));
    EXPECT_TRUE(support.showFAQs({}));
    EXPECT_EQ(
        browser.openedUrls(),
        (std::vector<std::string>{
            "https://help.example.com/contact/"
            "?app=quilo_platform_20190412093015221-0a1b2c3d4e5f607",
            "https://help.example.com/faq/?app=quilo_platform_20190412093015221-0a1b2c3d4e5f607"}));
}

}  // namespace
