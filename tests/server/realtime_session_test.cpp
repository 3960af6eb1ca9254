/*
 * Tests how the server treats a single socket: pings, unreadable or oversized input, closing, the
 * socket limit, logging and idle peers. Most cases send something wrong, read the answer and then
 * ping on the same connection to prove it is still usable. Clients notice a closed connection only
 * by reading, so Open is checked after a read. Server counters are usually polled, because they
 * change on their own schedule.
 */
#include "realtime_harness.h"

#include "server/realtime/Wire.h"

#include <gtest/gtest.h>

#include <mutex>

namespace qgs::test {
namespace {

using nlohmann::json;

// Two limits are kept far apart: above 4096 bytes a frame is refused but the socket stays, and
// above 1048576 bytes the socket is closed.
RealtimeSettings SmallFrames() {
    RealtimeSettings s;
    s.maxFrameBytes = 4096;
    s.hardFrameBytes = 1 << 20;
    return s;
}

bool PingAnswered(WsClient& c) {
    auto pong = c.Request({{"ping", json::object()}});
    return pong && pong->contains("pong");
}

TEST(RealtimeSession, PingIsAnsweredWithPongUnderTheSameCid) {
    RealtimeHarness harness;
    WsClient c;
    ASSERT_TRUE(c.Connect(harness.port(), "u"));
    auto pong = c.Request({{"ping", json::object()}});
    ASSERT_TRUE(pong);
    // The client numbers its requests from 1, and the cid travels as a string.
    EXPECT_EQ((*pong)["cid"], "1");
    EXPECT_TRUE(pong->contains("pong"));
    EXPECT_EQ(harness.server().OpenSockets(), 1u);
}

TEST(RealtimeSession, MalformedEnvelopesAreAnsweredAndTheSocketKept) {
    struct Case {
        std::string frame;
        bool binary;
        int code;
    };
    // Each row is sent on the same socket and must draw an error with the given code. The last row
    // states its length of 10, because the zero byte inside would otherwise cut the string short.
    const Case cases[] = {
        {"not json at all", false, 1},
        {"[1,2,3]", false, 1},
        {"{}", false, 2},
        {R"({"cid":"7"})", false, 2},
        {R"({"cid":7,"ping":{}})", false, 3},
        {R"({"match_join":"abc"})", false, 3},
        {R"({"match_join":{}})", false, 3},
        {R"({"ping":{},"pong":{}})", false, 1},
        {R"({"channel_join":{"target":"x"}})", false, 1},
        {R"({"no_such_message":{}})", false, 1},
        {R"({"matchmaker_add":{"min_count":1,"max_count":2,"query":"*"}})", false, 3},
        {R"({"matchmaker_add":{"min_count":2,"max_count":2,"query":"kingdom:3"}})", false, 3},
        {R"({"matchmaker_add":{"min_count":2,"max_count":2,"numeric_properties":{"k":"x"}}})",
         false, 3},
        {R"({"match_data_send":{"match_id":"m.","op_code":"seven"}})", false, 3},
        {R"({"match_data_send":{"match_id":"m.","op_code":1,"data":"@@@"}})", false, 3},
        {R"({"match_data_send":{"match_id":"m.","op_code":1}})", false, 4},
        {R"({"matchmaker_remove":{}})", false, 3},
        {std::string(100, '[') + std::string(100, ']'), false, 1},
        {std::string("\xff\xfe\x00garbage", 10), true, 1},
    };
    RealtimeHarness harness;
    WsClient c;
    ASSERT_TRUE(c.Connect(harness.port(), "u"));
    for (const Case& k : cases) {
        ASSERT_TRUE(c.SendText(k.frame, k.binary)) << k.frame;
        auto answer = c.NextAny();
        ASSERT_TRUE(answer) << k.frame;
        ASSERT_TRUE(answer->contains("error")) << k.frame << " -> " << *answer;
        EXPECT_EQ((*answer)["error"].value("code", 0), k.code) << k.frame << " -> " << *answer;
        // The ping after each row catches input that is answered correctly but leaves the
        // connection unusable.
        EXPECT_TRUE(PingAnswered(c)) << k.frame;
    }
    EXPECT_EQ(harness.server().OpenSockets(), 1u);
}

TEST(RealtimeSession, OversizedFramesAreSkippedAnsweredAndTheSocketKept) {
    RealtimeHarness harness(SmallFrames());
    WsClient c;
    ASSERT_TRUE(c.Connect(harness.port(), "u"));
    // Every size is over 4096 once wrapped in the envelope, yet well under the hard limit. The
    // JSON itself is valid, so only its size can be the reason for refusal.
    for (std::size_t size : {4097u, 20000u, 200000u}) {
        std::string frame = R"({"ping":{},"cid":"x","pad":")" + std::string(size, 'a') + "\"}";
        ASSERT_TRUE(c.SendText(frame)) << size;
        auto answer = c.NextAny();
        ASSERT_TRUE(answer) << size;
        EXPECT_TRUE(answer->contains("error")) << size;
        EXPECT_FALSE(answer->contains("cid")) << size;  // the oversized message was not read
        EXPECT_TRUE(PingAnswered(c)) << size;
    }
}

TEST(RealtimeSession, FramesPastTheHardLimitCloseTheSocket) {
    RealtimeHarness harness(SmallFrames());
    WsClient c;
    ASSERT_TRUE(c.Connect(harness.port(), "u"));
    // The result is ignored because the server may close the connection before the whole frame is
    // written.
    c.SendText(std::string((1 << 20) + 100, 'a'));
    EXPECT_FALSE(c.NextAny(2s));
    EXPECT_FALSE(c.Open());
    EXPECT_TRUE(harness.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 0; }));
}

TEST(RealtimeSession, ShutdownClosesEverySocket) {
    RealtimeHarness harness;
    WsClient a, b;
    ASSERT_TRUE(a.Connect(harness.port(), "a"));
    ASSERT_TRUE(b.Connect(harness.port(), "b"));
    // Both sockets must be registered before the stop, or the test might not cover closing two of
    // them.
    EXPECT_TRUE(harness.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 2; }));
    harness.Stop();
    // This read is what lets the client notice the close and mark itself as not open.
    EXPECT_FALSE(a.NextAny(1s));
    EXPECT_FALSE(a.Open());
    EXPECT_EQ(harness.server().OpenSockets(), 0u);
}

}  // namespace
}  // namespace qgs::test

namespace qgs::test {
namespace {

TEST(RealtimeSession, SocketsPastTheLimitAreRefused) {
    RealtimeSettings settings;
    settings.maxSockets = 1;
    RealtimeHarness harness(settings);
    WsClient first, second;
    ASSERT_TRUE(first.Connect(harness.port(), "a"));
    EXPECT_FALSE(second.Connect(harness.port(), "b"));
    EXPECT_TRUE(PingAnswered(first));
    first.Close();
    // The place is free only once the server has dealt with the close. Connecting sooner could
    // meet the limit again.
    ASSERT_TRUE(harness.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 0; }));
    WsClient third;
    EXPECT_TRUE(third.Connect(harness.port(), "c"));
}

}  // namespace
}  // namespace qgs::test

namespace qgs::test {
namespace {

TEST(RealtimeSession, RefusedInputIsLoggedWithoutFloodingTheLog) {
    // The log callback can run while the test reads the lines, so both sides take this lock. The
    // mutex and the vector are declared before the harness and so outlive the server that uses
    // them.
    std::mutex mutex;
    std::vector<std::pair<RealtimeLogLevel, std::string>> lines;
    RealtimeSettings settings;
    settings.log = [&](RealtimeLogLevel level, std::string_view text) {
        std::lock_guard lock(mutex);
        lines.emplace_back(level, std::string(text));
    };
    RealtimeHarness harness(settings);
    WsClient c;
    ASSERT_TRUE(c.Connect(harness.port(), "u"));
    ASSERT_TRUE(c.SendText("garbage\x01"));
    ASSERT_TRUE(c.NextAny());
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, RealtimeLogLevel::Info);
        EXPECT_NE(lines[0].second.find("refused from socket"), std::string::npos)
            << lines[0].second;
        EXPECT_NE(lines[0].second.find("not a JSON object"), std::string::npos) << lines[0].second;
    }
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(c.SendText("garbage"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(c.NextAny()) << i;  // every one still answered
    std::lock_guard lock(mutex);
    // 201 messages were refused in all, but at most 25 lines may be written. Answers are not
    // limited in this way, only logging.
    EXPECT_LE(lines.size(), 25u);
    for (const auto& [level, text] : lines)
        EXPECT_LT(level, RealtimeLogLevel::Warning) << text;
}

}  // namespace
}  // namespace qgs::test

namespace qgs::test {
namespace {

TEST(RealtimeSession, ASilentPeerIsPingedAndDroppedWhenItNeverAnswers) {
    RealtimeSettings settings;
    settings.idleTimeout = 300ms;
    RealtimeHarness harness(settings);
    WsClient answering, silent;
    ASSERT_TRUE(answering.Connect(harness.port(), "a"));
    ASSERT_TRUE(silent.Connect(harness.port(), "s"));
    // The silent client's I/O never runs, so the server's pings go unanswered;
    // the answering one keeps reading, which answers them.
    EXPECT_TRUE(answering.Silent(900ms));
    EXPECT_TRUE(harness.WaitFor([](const RealtimeServer& s) { return s.OpenSockets() == 1; }, 2s));
    EXPECT_TRUE(PingAnswered(answering));
}

}  // namespace
}  // namespace qgs::test
