/*
 * Checks how ConstantsApp passes events on to the bound analytics and attribution services, and
 * how its pause counter sets the world's time scale. Its state is static, so the fixture resets it
 * around each test and binds in-process services that record what reaches them.
 */
#include "app/ConstantsApp.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

using app::ConstantsApp;
using platform::AnalyticsParameter;

class ConstantsAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantsApp::resetForTests();
        ConstantsApp::bindServices(&analytics, &attribution);
    }
    // Runs while the two services still exist, as the fixture's members are destroyed after
    // TearDown.
    void TearDown() override { ConstantsApp::resetForTests(); }
    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
};

// AnalyticsEnabled is left as the reset set it, so the same moment shows both behaviours: the
// analytics event is lost, the attribution event arrives.
TEST_F(ConstantsAppTest, AnalyticsEventsAreDroppedUntilTheServiceIsReadyAttributionIsNot) {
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
    // Without parameters of its own, the event still gets the category as its single parameter.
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
    // The pointer differs from the bound one, so the call must change nothing; the event logged
    // below still has to reach the fixture's service.
    ConstantsApp::unbindServices(&other, nullptr);
    ConstantsApp::AnalyticsEnabled = true;
    ConstantsApp::LogAnalyticsEvent("hub", "Open");
    EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(ConstantsAppTest, PauseCounterDrivesTheTimeScaleAndNeverGoesBelowZero) {
    eng::World world;
    // An unpause with nothing paused must leave the counter at 0. Were it to drop to -1, the two
    // pauses and one unpause below would end at 0 and the game would wrongly run; from 0 they end
    // at 1, still paused.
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

}  // namespace
