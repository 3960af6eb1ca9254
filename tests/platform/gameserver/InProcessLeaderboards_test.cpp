#include "platform/gameserver/InProcessLeaderboards.h"

#include <gtest/gtest.h>

namespace {

using platform::GameSession;
using platform::InProcessLeaderboards;
using platform::LeaderboardWriteResult;

TEST(InProcessLeaderboardsTest, AWriteReplacesThePlayersRecordAndAnswersWithIt) {
    InProcessLeaderboards boards;
    const GameSession session{"secret-token", "u1", "Chef"};
    std::vector<LeaderboardWriteResult> answers;
    for (int score : {5, 38})
        boards.writeLeaderboardRecord(session, "1p-followers", score, 0, std::nullopt,
                                      [&](LeaderboardWriteResult r) { answers.push_back(r); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].record.username, "Chef");
    EXPECT_EQ(boards.record("1p-followers", "u1")->score, 38);
    EXPECT_EQ(boards.calls("writeLeaderboardRecord").size(), 2u);
    for (const auto& call : boards.calls())
        for (const auto& [key, value] : call.params)
            EXPECT_EQ(value.find("secret"), std::string::npos);
}

TEST(InProcessLeaderboardsTest, FailuresAndSessionsWithoutAUserAreRefused) {
    InProcessLeaderboards boards;
    LeaderboardWriteResult answer;
    boards.writeLeaderboardRecord({}, "b", 1, 0, std::nullopt,
                                  [&](LeaderboardWriteResult r) { answer = r; });
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "invalid session");
    boards.failCalls("writeLeaderboardRecord", "down");
    boards.writeLeaderboardRecord({"t", "u", "n"}, "b", 1, 0, std::nullopt,
                                  [&](LeaderboardWriteResult r) { answer = r; });
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find("down"), std::string::npos);
    EXPECT_FALSE(boards.record("b", "u"));
}

}  // namespace
