/*
 * Exercises the scripted HTTP client that stands in for the network: the answer it is told to
 * give, the record it keeps of requests, and the hold that delays an answer. A set response or
 * failure applies to later requests, whether they are gets or form posts.
 */
#include "platform/http/InProcessHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;
using platform::InProcessHttpClient;

TEST(InProcessHttpClientTest, AnswersWithTheSetResponseCutToTheRequestedLength) {
    InProcessHttpClient http;
    EXPECT_FALSE(http.get("http://a/", 10, 1s).received);  // fails until told otherwise
    http.respond(204, "0123456789abc");
    platform::HttpResponse r = http.get("http://b/", 10, 1s);
    EXPECT_TRUE(r.received);
    EXPECT_EQ(r.status, 204);
    // The body has 13 characters and the limit is 10, so the last three are cut.
    EXPECT_EQ(r.body, "0123456789");
    http.fail("dns");
    r = http.get("http://c/", 10, 1s);
    EXPECT_FALSE(r.received);
    EXPECT_EQ(r.error, "dns");
    // Failed requests count too: one before any setting, one answered, one failed.
    EXPECT_EQ(http.requestCount(), 3);
    EXPECT_EQ(http.lastUrl(), "http://c/");
}

TEST(InProcessHttpClientTest, AHeldAnswerWaitsUntilReleased) {
    InProcessHttpClient http;
    http.respond(200, "ok");
    http.hold();
    // The held call blocks its own thread, which leaves this one free to check and then release
    // it.
    auto answer = std::async(std::launch::async, [&] { return http.get("http://x/", 80, 1s); });
    http.waitForRequests(1);
    EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);
    http.release();
    EXPECT_EQ(answer.get().body, "ok");
}

}  // namespace

namespace {

TEST(InProcessHttpClientPostTest, AFormPostIsAnsweredLikeAGetAndKeepsItsForm) {
    platform::InProcessHttpClient http;
    http.respond(200, "12;7");
    platform::HttpResponse r =
        http.postForm("http://w/zuzuDevavi/getScore", "teamid=3", 64, std::chrono::seconds(1));
    EXPECT_EQ(r.body, "12;7");
    EXPECT_EQ(http.lastUrl(), "http://w/zuzuDevavi/getScore");
    EXPECT_EQ(http.lastForm(), "teamid=3");
    http.get("http://w/file", 64, std::chrono::seconds(1));
    // A get clears the form of the earlier post, so the form always belongs to the last request.
    EXPECT_EQ(http.lastForm(), "");
}

}  // namespace
