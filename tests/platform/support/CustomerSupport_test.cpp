#include "platform/support/CustomerSupport.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/support/DesktopCustomerSupport.h"
#include "platform/support/InProcessCustomerSupport.h"

namespace {

platform::SupportConfig goodConfig() {
    return {"0123456789abcdef0123456789abcdef", "https://help.example.com",
            "quilo_platform_20190412093015221-0a1b2c3d4e5f607"};
}

struct ConfigCase {
    const char* what;
    platform::SupportConfig config;
    bool good;
};

class SupportConfigForm : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(SupportConfigForm, ChecksEachValue) {
    EXPECT_EQ(GetParam().config.problem().empty(), GetParam().good) << GetParam().what;
}

platform::SupportConfig with(void (*change)(platform::SupportConfig&)) {
    platform::SupportConfig c = goodConfig();
    change(c);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SupportConfigForm,
    ::testing::Values(
        ConfigCase{"good", goodConfig(), true},
        ConfigCase{"upper-case key", with([](auto& c) { c.apiKey = "0123456789ABCDEF0123456789abcdef"; }), false},
        ConfigCase{"short key", with([](auto& c) { c.apiKey = "0123"; }), false},
        ConfigCase{"empty key", with([](auto& c) { c.apiKey.clear(); }), false},
        ConfigCase{"plain http domain", with([](auto& c) { c.domain = "http://help.example.com"; }), false},
        ConfigCase{"no publisher", with([](auto& c) { c.appId = "_platform_20190412093015221-0a1b2c3d4e5f607"; }), false},
        ConfigCase{"16 digits", with([](auto& c) { c.appId = "quilo_platform_2019041209301522-0a1b2c3d4e5f607"; }), false},
        ConfigCase{"no dash", with([](auto& c) { c.appId = "quilo_platform_20190412093015221x0a1b2c3d4e5f607"; }), false},
        ConfigCase{"14 hex", with([](auto& c) { c.appId = "quilo_platform_20190412093015221-0a1b2c3d4e5f60"; }), false}));

TEST(InProcessCustomerSupport, ShowsPagesOnlyAfterAGoodInstallAndNeverRecordsTheKey) {
    platform::InProcessCustomerSupport support;
    EXPECT_FALSE(support.showConversation({}));
    EXPECT_FALSE(support.install(with([](auto& c) { c.apiKey = "bad"; })));
    EXPECT_TRUE(support.install(goodConfig()));
    EXPECT_TRUE(support.showConversation({}));
    EXPECT_TRUE(support.showFAQs({}));
    for (const auto& call : support.calls())
        for (const auto& [key, value] : call.params) EXPECT_EQ(value.find("0123456789abcdef"), std::string::npos);
    support.failCalls("showFAQs");
    EXPECT_FALSE(support.showFAQs({}));
    EXPECT_EQ(support.count("showFAQs"), 2);
}

TEST(DesktopCustomerSupport, OpensTheSupportPagesThroughTheBrowser) {
    platform::RecordingBrowser browser;
    platform::DesktopCustomerSupport support(browser);
    eng::LogCapture log;
    EXPECT_FALSE(support.showFAQs({}));
    EXPECT_TRUE(log.containsPart("Customer support is not installed"));
    platform::SupportConfig config = goodConfig();
    config.domain += "/";
    ASSERT_TRUE(support.install(config));
    EXPECT_TRUE(support.showConversation({}));
    EXPECT_TRUE(support.showFAQs({}));
    EXPECT_EQ(browser.openedUrls(),
              (std::vector<std::string>{
                  "https://help.example.com/contact/?app=quilo_platform_20190412093015221-0a1b2c3d4e5f607",
                  "https://help.example.com/faq/?app=quilo_platform_20190412093015221-0a1b2c3d4e5f607"}));
}

}  // namespace
