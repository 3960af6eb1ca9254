/*
 * Checks how Main logs the outcome of messaging tasks and what it sets up when messaging starts.
 * Both functions are static and are called without a Main object; an in-process messaging service
 * supplies the task results and delivers the token and the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/Main.h"
#include "engine/log.h"
#include "platform/analytics/InProcessMessaging.h"

namespace {

using app::Main;
using platform::TaskResult;

struct TaskCase {
    const char* name;
    TaskResult task;
    bool completed;
    std::vector<std::string> lines;
};

class LogTaskCompletionTest : public ::testing::TestWithParam<TaskCase> {};

// The complete list of lines is compared, so an additional line fails as well. Only the texts
// count.
TEST_P(LogTaskCompletionTest, LogsTheOutcome) {
    eng::LogCapture log;
    EXPECT_EQ(Main::LogTaskCompletion(GetParam().task, "SubscribeAsync"), GetParam().completed);
    std::vector<std::string> lines;
    for (const auto& l : log.lines())
        lines.push_back(l.text);
    EXPECT_EQ(lines, GetParam().lines);
}

// Only a completed task returns true. A faulted one logs a summary line first and then one line
// for each error, in the order of the errors.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LogTaskCompletionTest,
    ::testing::Values(
        TaskCase{"Completed", TaskResult::completed(), true, {"SubscribeAsync completed"}},
        TaskCase{"Canceled", TaskResult::canceled(), false, {"SubscribeAsync canceled."}},
        TaskCase{"Faulted",
                 TaskResult::faulted({{"topic rejected", "InvalidTopicName"}, {"timed out", ""}}),
                 false,
                 {"SubscribeAsync encounted an error.", "Error.InvalidTopicName: topic rejected",
                  "timed out"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InitializeMessagingTest, HooksTheNoticesSubscribesAndAsksPermission) {
    platform::InProcessMessaging messaging;
    // Set beforehand, because permission is requested inside InitializeMessaging(). A result that
    // differs from the subscription's shows that each task is logged under its own name and
    // outcome.
    messaging.setPermissionOutcome(TaskResult::canceled());
    eng::LogCapture log;
    Main::InitializeMessaging(messaging);
    // Delivered after the set-up, so the two "Received" lines appear only if the listeners were
    // attached there.
    messaging.deliverToken("tok-1");
    messaging.deliverMessage("server");

    EXPECT_EQ(messaging.last("subscribe")->param("topic"), "TestTopic");
    EXPECT_TRUE(log.contains("SubscribeAsync completed"));
    EXPECT_TRUE(log.contains("Messaging initialized"));
    EXPECT_TRUE(log.contains("RequestPermissionAsync canceled."));
    EXPECT_TRUE(log.contains("Received Registration Token: tok-1"));
    EXPECT_TRUE(log.contains("Received a new message from: server"));
}

}  // namespace
