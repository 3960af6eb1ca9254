/*
 * Checks the in-process leaderboards: writes, refusals and ranked lists. Records are kept per
 * board and owner, and a write or a list answers inside the call, so the tests read the result at
 * once without stepping frames. Writes are also recorded with their parameters, for a test to look
 * up by name.
 */
#include "platform/gameserver/InProcessLeaderboards.h"

#include <gtest/gtest.h>

#include <tuple>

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
    // The record of calls must not hold the session's token under any key.
    for (const auto& call : boards.calls())
        for (const auto& [key, value] : call.params)
            EXPECT_EQ(value.find("secret"), std::string::npos);
}

TEST(InProcessLeaderboardsTest, FailuresAndSessionsWithoutAUserAreRefused) {
    InProcessLeaderboards boards;
    LeaderboardWriteResult answer;
    // An empty session has no user to own the record and is refused even before a failure is set
    // up.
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

TEST(InProcessLeaderboardsTest, AListRanksByScoreThenSubscoreAndFindsTheOwnersAsked) {
    InProcessLeaderboards boards;
    const std::vector<std::tuple<std::string, int, int>> written = {
        {"u1", 10, 0}, {"u2", 30, 0}, {"u3", 10, 4}, {"u4", 1, 0}};
    for (const auto& [user, score, subscore] : written)
        boards.writeLeaderboardRecord({"t", user, user}, "kingdom-2", score, subscore, std::nullopt,
                                      nullptr);
    // This 99 would lead the list if boards were mixed up.
    boards.writeLeaderboardRecord({"t", "u9", "u9"}, "other-board", 99, 0, std::nullopt, nullptr);
    platform::LeaderboardListResult list;
    // Three places leave out u4, whose score of 1 ranks fourth; naming it as an owner brings its
    // record with its true rank, in a list of its own.
    boards.listLeaderboardRecords({"t", "u1", "u1"}, "kingdom-2", {"u4"}, 3,
                                  [&](platform::LeaderboardListResult r) { list = r; });
    ASSERT_TRUE(list.ok);
    std::vector<std::string> top;
    for (const auto& r : list.records)
        top.push_back(r.ownerId);
    // u3 and u1 both have 10; subscore 4 against 0 puts u3 ahead.
    EXPECT_EQ(top, (std::vector<std::string>{"u2", "u3", "u1"}));
    ASSERT_EQ(list.ownerRecords.size(), 1u);
    EXPECT_EQ(list.ownerRecords[0].ownerId, "u4");
    EXPECT_EQ(list.ownerRecords[0].rank, 4);
}

}  // namespace
