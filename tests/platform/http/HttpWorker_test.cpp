/*
 * Checks that a request run detached leaves the caller free and delivers its answer through a
 * future. The in-process client is held so that the unfinished state can be observed without
 * timing.
 */
#include "platform/http/HttpWorker.h"

#include <gtest/gtest.h>

#include "platform/http/InProcessHttpClient.h"

namespace {

TEST(HttpWorkerTest, TheAnswerArrivesWhileTheCallerGoesOn) {
    auto http = std::make_shared<platform::InProcessHttpClient>();
    http->respond(200, "ok");
    http->hold();
    std::shared_future<platform::HttpResponse> answer =
        platform::runDetached(http, [](platform::HttpClient& c) {
            return c.get("http://x/", 16, std::chrono::seconds(1));
        }).share();
    // Waiting for the request first proves the job has really started, so the future is unready
    // because of the hold.
    http->waitForRequests(1);
    EXPECT_FALSE(platform::ready(answer));
    http->release();
    answer.wait();
    EXPECT_TRUE(platform::ready(answer));
    EXPECT_EQ(answer.get().body, "ok");
}

TEST(HttpWorkerTest, WithoutAClientTheAnswerIsAFailure) {
    auto answer = platform::runDetached(nullptr, [](platform::HttpClient&) {
        return platform::HttpResponse{true, 200, "never", {}};
    });
    // The job would return a received answer, so a failure here shows it was not run.
    EXPECT_FALSE(answer.get().received);
}

}  // namespace
