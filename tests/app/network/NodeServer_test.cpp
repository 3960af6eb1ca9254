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
            id,
            [this](int a, int b) {
                scores = {a, b};
            },
            [this] { ++errors; }));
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

// The two totals: a part that is no number counts 0 and further parts are
// ignored, but a reply with no separator or no number at all is no result
// (the results screen would reward a winner made of zeros).
TEST(NodeServerParse, RepliesAreReadAsTwoDecimalTotals) {
    using Scores = std::optional<std::pair<int, int>>;
    const struct {
        const char* reply;
        Scores scores;
    } cases[] = {
        {"12;7", std::make_pair(12, 7)},
        {"0;0", std::make_pair(0, 0)},
        {"12;7\n", std::make_pair(12, 7)},
        {"abc;7", std::make_pair(0, 7)},
        {"12;7;9", std::make_pair(12, 7)},
        {"12;x;9", std::make_pair(12, 0)},
        {"12", std::nullopt},
        {"", std::nullopt},
        {";", std::nullopt},
        {"abc;def", std::nullopt},
        {"-5;3", std::make_pair(0, 3)},
        {"99999999999;1", std::make_pair(0, 1)},
        {"+4;2", std::make_pair(0, 2)},
        {"<html>500</html>", std::nullopt},
        {"<html>a;b</html>", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeServer::parseScores(c.reply), c.scores) << c.reply;
}

// The fields used to be clamped: a player with no answer (team 0) was
// counted for team 1, and question 250 was merged into question 100. A
// point is now posted only for team 1 or 2 of a question from 1 up, as is.
TEST_F(NodeServerTest, TheScoreChangePostsOnlyARealAnswerUnclamped) {
    const struct {
        int team, id;
        const char* form;  // none: nothing is sent
    } cases[] = {
        {0, 250, nullptr},
        {3, 7, nullptr},
        {1, 0, nullptr},
        {2, 42, "team=2&teamid=42"},
        {1, 250, "team=1&teamid=250"},
    };
    for (const auto& c : cases) {
        const int before = http->requestCount();
        EXPECT_EQ(NodeServer::SendRudevezozScoreChange(c.team, c.id), c.form != nullptr)
            << c.team << "/" << c.id;
        if (!c.form) {
            EXPECT_EQ(http->requestCount(), before) << c.team << "/" << c.id;
            continue;
        }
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
    EXPECT_EQ(http->lastForm(), "teamid=250");  // not merged into 100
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

// No question (a player who never answered) used to ask for question 1's
// scores; it asks for nothing.
TEST_F(NodeServerTest, NoQuestionAsksNoScore) {
    http->respond(200, "12;7");
    const int before = http->requestCount();
    readScores(0);
    EXPECT_FALSE(scores);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(http->requestCount(), before);
}

TEST_F(NodeServerTest, AMalformedReplyRunsOnlyTheErrorCallback) {
    http->respond(200, "<html>Bad gateway</html>");
    readScores(3);
    EXPECT_FALSE(scores) << "a winner was made of a reply that is not two scores";
    EXPECT_EQ(errors, 1);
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
    owner->startRoutine(NodeServer::GetRudevezozScores(
        1, [](int, int) { FAIL(); }, [&] { ++errors; }));
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_EQ(errors, 1);
}

}  // namespace
