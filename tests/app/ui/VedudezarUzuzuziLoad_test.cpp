/*
 * Runs the vote file's download against an in-process HTTP client and checks what its callback
 * receives. A test sets the client's reply, or leaves the server unconfigured, then calls load(),
 * which starts the routine on a component and steps the world until the callback runs. load()
 * returns the number of calls, and text keeps what was last handed over. In the failing cases the
 * callback still runs once, with an empty string.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/network/NodeServer.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/http/InProcessHttpClient.h"

namespace {

using app::VedudezarUzuzuzi;

class VoteFileLoadTest : public ::testing::Test {
protected:
    VoteFileLoadTest() { owner = world.createObject("Main")->addComponent<Owner>(); }
    ~VoteFileLoadTest() override { app::NodeServer::resetForTests(); }
    struct Owner : eng::Component {};

    // Runs the download to its end, bounded; the number of callbacks.
    int load() {
        int calls = 0;
        owner->startRoutine(vote.loadRudevezozFileExternal(
            "http://127.0.0.1:7351/zuzuDevaviJson.json", [&](const std::string& t) {
                ++calls;
                text = t;
            }));
        // At most 500 frames, so a callback that never comes gives a count of 0 instead of a hang.
        for (int i = 0; i < 500 && calls == 0; ++i) {
            world.step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Three further frames give a repeated callback the chance to raise the count to 2.
        for (int i = 0; i < 3; ++i)
            world.step(1.0 / 60);
        return calls;
    }
    void online() { app::NodeServer::configure(http, "http://127.0.0.1:7351"); }

    std::shared_ptr<platform::InProcessHttpClient> http =
        std::make_shared<platform::InProcessHttpClient>();
    VedudezarUzuzuzi vote;
    eng::World world;
    Owner* owner = nullptr;
    // A marker, so an empty string handed over can be told from no callback.
    std::string text = "(unset)";
};

TEST_F(VoteFileLoadTest, TheFileTextIsHandedOverOnceInALaterFrame) {
    online();
    http->respond(200, R"({"killSwitch":false,"entries":[]})");
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(text, R"({"killSwitch":false,"entries":[]})");
    EXPECT_EQ(http->lastUrl(), "http://127.0.0.1:7351/zuzuDevaviJson.json");
}

// Nothing that is not the whole file reaches the parser.
TEST_F(VoteFileLoadTest, FailuresErrorPagesAndOversizedFilesHandOverNothing) {
    online();
    // The 500 reply has well-formed JSON and the oversized one has status 200, so only the status
    // or the size can reject them.
    const struct {
        bool received;
        int status;
        std::string body;
    } cases[] = {
        {false, 0, ""},
        {true, 500, R"({"killSwitch":false,"entries":[{"id":9}]})"},
        {true, 404, "<html>not found</html>"},
        {true, 200, std::string(VedudezarUzuzuzi::kMaxFileBytes + 10, ' ')},
    };
    for (const auto& c : cases) {
        if (c.received)
            http->respond(c.status, c.body);
        else
            http->fail("connection refused");
        EXPECT_EQ(load(), 1) << c.status;
        EXPECT_EQ(text, "") << c.status;
    }
}

TEST_F(VoteFileLoadTest, OfflineTheCallbackGetsNothingAndNoRequestIsMade) {
    eng::LogCapture log;
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(http->requestCount(), 0);
    EXPECT_EQ(vote.requestedUrls().size(), 1u);
    for (const eng::LogLine& line : log.lines())
        EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
}

}  // namespace
