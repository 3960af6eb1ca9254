/*
 * Drives a connectivity check against an in-process HTTP client. A question starts a request on a
 * worker thread, and the callback gets the answer in a later world step, on the thread that steps
 * the world. The tests therefore wait for the worker first and then step. A good answer needs a
 * 2xx status and a marker near the start of the page, so that a login page served with 200 does
 * not pass.
 */
#include "pw/net/InternetCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/http/InProcessHttpClient.h"

namespace {

using pw::InternetCheck;

// The marker schema.org/WebPage ends at character 69 here, inside the 80 that are looked at.
const std::string kPage =
    R"(<!doctype html><html itemscope="" itemtype="http://schema.org/WebPage" lang="en">)";

class InternetCheckTest : public ::testing::Test {
protected:
    // The world owns the component, so check is a plain pointer that is valid only while its
    // object lives.
    void SetUp() override {
        check = world.createObject("Store")->addComponent<InternetCheck>();
        check->configure(http, "http://portal.test/");
    }
    void ask() {
        check->ValidInternetConnection([this](bool ok) {
            ++answers;
            result = ok;
        });
    }

    eng::World world;
    // Shared with the component, and through it with the worker, so a request in flight can
    // outlast the test's own reference.
    std::shared_ptr<platform::InProcessHttpClient> http =
        std::make_shared<platform::InProcessHttpClient>();
    InternetCheck* check = nullptr;
    std::optional<bool> result;
    int answers = 0;
};

struct Case {
    const char* name;
    int status;  // 0: no answer at all
    std::string body;
    bool expected;
};

TEST_F(InternetCheckTest, AnswersByStatusAndMarkerWithinTheFirstEightyCharacters) {
    // Forty characters take 80 bytes, so the marker ends at character 58 but byte 98; counting
    // bytes would miss it.
    std::string wide;  // 2-byte characters: the marker is within 80 characters but past byte 80
    for (int i = 0; i < 40; ++i)
        wide += "\xC3\xA9";
    // The marker is 18 characters long: after 62 spaces it ends exactly at 80 and is found, after
    // 63 its last character falls outside.
    const Case cases[] = {
        {"199", 199, kPage, false},
        {"200", 200, kPage, true},
        {"204", 204, kPage, true},
        {"298", 298, kPage, true},
        {"299 is still 2xx", 299, kPage, true},
        {"300", 300, kPage, false},
        {"404", 404, kPage, false},
        {"no answer", 0, "", false},
        {"empty page", 200, "", false},
        {"portal page", 200, "<html><body>Log in to the hotel wifi</body></html>", false},
        {"marker ends at 80", 200, std::string(62, ' ') + "schema.org/WebPage", true},
        {"marker past 80", 200, std::string(63, ' ') + "schema.org/WebPage", false},
        {"characters, not bytes", 200, wide + "schema.org/WebPage", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status == 0)
            http->fail("connection refused");
        else
            http->respond(c.status, c.body);
        result.reset();
        answers = 0;
        ask();
        // Waits only for the worker. The callback has not run yet, which the empty result below
        // proves.
        check->waitForAnswer();
        EXPECT_FALSE(result);  // handed over in an update, never on the worker
        world.step(1.0 / 60);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_EQ(http->lastUrl(), "http://portal.test/");
}

TEST_F(InternetCheckTest, FramesKeepRunningWhileTheAnswerIsOnItsWay) {
    http->respond(200, kPage);
    // Keeps the request unanswered until release, so the frames below run during the wait and not
    // after it.
    http->hold();
    ask();
    ask();  // joins the check in flight
    // Makes sure the worker has reached the client before frames are counted.
    http->waitForRequests(1);
    const auto before = world.time().frameCount;
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(world.time().frameCount, before + 30);
    EXPECT_TRUE(check->running());
    EXPECT_EQ(answers, 0);
    http->release();
    check->waitForAnswer();
    world.step(1.0 / 60);
    // Both callbacks are answered, although a single request was sent.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(result, true);
    EXPECT_EQ(http->requestCount(), 1);
    EXPECT_FALSE(check->running());
}

TEST_F(InternetCheckTest, DestroyedWhileWaitingItDropsTheAnswerAndTheClientOutlivesTheWorker) {
    http->hold();
    ask();
    http->waitForRequests(1);
    world.destroy(&check->gameObject());
    world.step(1.0 / 60);
    // A weak pointer does not keep the client alive. Once the test drops its own reference, expiry
    // shows that the worker has dropped the last one; if it never did, the loop below would not
    // end.
    std::weak_ptr<platform::InProcessHttpClient> watch = http;
    http->release();
    http.reset();
    while (!watch.expired())
        std::this_thread::yield();  // the worker let go of the client
    // Gives a late answer the chance to arrive; the callback of a destroyed component must not
    // run.
    world.step(1.0 / 60);
    EXPECT_EQ(answers, 0);
}

TEST(InternetCheckClientTest, WithoutAClientItWarnsAndAnswersNo) {
    eng::LogCapture log;
    eng::World world;
    auto* check = world.createObject("Store")->addComponent<InternetCheck>();
    std::optional<bool> result;
    // No client was configured, yet the caller still gets its answer through the usual step, so it
    // needs no special case.
    check->ValidInternetConnection([&](bool ok) { result = ok; });
    world.step(1.0 / 60);
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.containsPart("no HTTP client"));
}

}  // namespace
