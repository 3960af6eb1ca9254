#include "app/network/NodeServer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/http/InProcessHttpClient.h"

namespace {

using app::NodeServer;

class NodeServerTest : public ::testing::Test {
protected:
    NodeServerTest() {
        NodeServer::configure(http, "http://127.0.0.1:7351/");
        owner = world.createObject("Owner")->addComponent<Owner>();
    }
    ~NodeServerTest() override { NodeServer::resetForTests(); }

    struct Owner : eng::Component {};

    // Runs the score read to its end (bounded), as the results screen does.
    void readScores(int id) {
        owner->startRoutine(NodeServer::GetRudevezozScores(
            id, [this](int a, int b) { scores = {a, b}; }, [this] { ++errors; }));
        for (int i = 0; i < 500 && !scores && errors == 0; ++i) {
            world.step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<platform::InProcessHttpClient> http =
        std::make_shared<platform::InProcessHttpClient>();
    eng::World world;
    Owner* owner = nullptr;
    std::optional<std::pair<int, int>> scores;
    int errors = 0;
};

TEST(NodeServerParse, RepliesAreReadAsTwoPlainDecimalNumbers) {
    const struct {
        const char* reply;
        int a, b;
    } cases[] = {
        {"12;7", 12, 7},     {"abc;7", 0, 7},   {"12;7;9", 12, 7},   {"12", 12, 0},
        {"", 0, 0},          {";", 0, 0},       {" 12;7", 0, 7},     {"-5;3", 0, 3},
        {"12abc;7", 0, 7},   {"99999999999;1", 0, 1},  {"0x10;1", 0, 1}, {"+4;2", 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeServer::parseScores(c.reply), std::make_pair(c.a, c.b)) << c.reply;
}

TEST_F(NodeServerTest, TheScoreChangeClampsItsFieldsAndPostsThemEncoded) {
    const struct {
        int team, id;
        const char* form;
    } cases[] = {
        {0, 250, "team=1&teamid=100"},
        {3, 0, "team=2&teamid=1"},
        {2, 42, "team=2&teamid=42"},
    };
    for (const auto& c : cases) {
        const int before = http->requestCount();
        NodeServer::SendRudevezozScoreChange(c.team, c.id);
        http->waitForRequests(before + 1);
        EXPECT_EQ(http->lastUrl(), "http://127.0.0.1:7351/zuzuDevavi/addScore");
        EXPECT_EQ(http->lastForm(), c.form);
    }
}

TEST_F(NodeServerTest, TheScoreReadHandsBothTotalsOver) {
    http->respond(200, "12;7");
    eng::LogCapture log;
    readScores(250);
    ASSERT_TRUE(scores);
    EXPECT_EQ(*scores, std::make_pair(12, 7));
    EXPECT_EQ(http->lastUrl(), "http://127.0.0.1:7351/zuzuDevavi/getScore");
    EXPECT_EQ(http->lastForm(), "teamid=100");
    EXPECT_TRUE(log.contains("Team 1 score:12\nTeam 2 score:7"));
}

TEST_F(NodeServerTest, AnHttpErrorRunsOnlyTheErrorCallback) {
    http->respond(500, "12;7");
    eng::LogCapture log;
    readScores(1);
    EXPECT_FALSE(scores);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("Error downloading: HTTP 500"));
}

TEST_F(NodeServerTest, AReplyAboveTheLimitIsAnErrorNotANumber) {
    http->respond(200, "1;" + std::string(NodeServer::kMaxScoreReply, '9'));
    readScores(1);
    EXPECT_FALSE(scores);
    EXPECT_EQ(errors, 1);
}

TEST(NodeServerOffline, WithoutAClientNothingIsSentAndTheReadFails) {
    NodeServer::resetForTests();
    eng::LogCapture log;
    NodeServer::SendRudevezozScoreChange(1, 1);
    EXPECT_TRUE(log.contains("[WebRequestComplete]"));
    int errors = 0;
    eng::World world;
    struct Owner : eng::Component {};
    auto* owner = world.createObject("Owner")->addComponent<Owner>();
    owner->startRoutine(NodeServer::GetRudevezozScores(1, [](int, int) { FAIL(); }, [&] { ++errors; }));
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_EQ(errors, 1);
}

}  // namespace
