/*
 * Checks that the dependency check runs its continuation on another thread yet waits for it,
 * passes its exception back to the caller, and that logged events keep typed parameters beside a
 * text record of the call.
 */
#include "platform/analytics/InProcessAnalytics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using platform::DependencyStatus;
using platform::InProcessAnalytics;

TEST(InProcessAnalyticsTest, DependencyCheckAnswersOnAnotherThreadBeforeReturning) {
    InProcessAnalytics analytics;
    analytics.setDependencyStatus(DependencyStatus::UnavailableUpdating);
    std::thread::id answeredOn;
    DependencyStatus got = DependencyStatus::Available;
    analytics.checkAndFixDependencies([&](DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        got = s;
    });
    // Read without a lock, which works because the call returns only after the continuation has
    // finished.
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(platform::dependencyStatusName(got), "UnavailableUpdating");
}

TEST(InProcessAnalyticsTest, AFailingContinuationReachesTheCaller) {
    InProcessAnalytics analytics;
    // The throw happens on the other thread, so it must be carried across to be caught here.
    EXPECT_THROW(analytics.checkAndFixDependencies(
                     [](DependencyStatus) { throw std::runtime_error("bad continuation"); }),
                 std::runtime_error);
}

TEST(InProcessAnalyticsTest, EventsKeepTheirParameterKinds) {
    InProcessAnalytics analytics;
    analytics.logEvent("StartMatch", {platform::AnalyticsParameter::number("level_id", 12),
                                      platform::AnalyticsParameter::text("category", "pvp")});
    ASSERT_EQ(analytics.events().size(), 1u);
    // std::get throws if the variant holds another type, so this checks the kind as well as the
    // value.
    EXPECT_EQ(std::get<std::int64_t>(analytics.events()[0].parameters[0].value), 12);
    EXPECT_EQ(analytics.last("logEvent")->param("level_id"), "12");
}

}  // namespace
