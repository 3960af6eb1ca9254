// The two leaderboard lists' padding: 50 global rows counting the player's
// place, each bot once, the player's own row added once, and a bot
// manifest with fewer profiles than rows; the friends list's anonymous
// rows.
#include "app/ui/leaderboard/LeaderboardLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using app::BotProfile;
using app::LeaderboardCell;
namespace lists = app::LeaderboardLists;

// Checks how a leaderboard is brought to its full length: real records first, then bots or
// anonymous rows, then the player's row if none is there yet. The helpers build bots and records
// with distinct names, so a repeated name in a filled list can only mean a bot was used twice. The
// fill runs before AddPlayerOnce in these tests, and that order decides the final length, because
// the player's row is added even to a full list.
std::vector<BotProfile> manyBots(int n) {
    std::vector<BotProfile> bots;
    for (int i = 0; i < n; ++i)
        bots.push_back({"Bot" + std::to_string(i), "bots/bot_" + std::to_string(i)});
    return bots;
}

// Scores fall from 100 by one a row. With withPlayer the first row is the player's, so n = 0 gives
// no player row either way.
std::vector<LeaderboardCell> records(int n, bool withPlayer) {
    std::vector<LeaderboardCell> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back("Chef" + std::to_string(i), 100 - i, withPlayer && i == 0, "");
    return out;
}

TEST(LeaderboardLists, TheGlobalListHoldsFiftyRowsCountingThePlayersPlace) {
    // An empty list gets 49 bots and keeps one place for the player, which makes 50. A list with
    // records is filled to 50 whether or not the player is among them: 10 records without the
    // player take 40 bots, and the added row makes 51.
    const struct {
        int records;
        bool playerListed;
        std::size_t rows;  // after the player's row is added where missing
    } cases[] = {{0, false, 50}, {1, true, 50}, {10, false, 51}, {50, true, 50}, {50, false, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        std::vector<LeaderboardCell> list = records(c.records, c.playerListed);
        lists::FillWithBotsGlobal(list, manyBots(50), 12);
        lists::AddPlayerOnce(list, "Me", 12, "");
        EXPECT_EQ(list.size(), c.rows);
        std::set<std::string> names;
        for (const LeaderboardCell& cell : list)
            names.insert(cell.PlayerName());
        EXPECT_EQ(names.size(), list.size());  // no bot twice
        int players = 0;
        for (const LeaderboardCell& cell : list)
            players += cell.IsPlayer();
        EXPECT_EQ(players, 1);
    }
}

TEST(LeaderboardLists, BotScoresStayAroundThePlayersStars) {
    // With 30 stars the even rows must lie in 0 to 29 and the odd ones in 0 to 130. With 0 or 1
    // star the even rows can only be 0.
    for (int stars : {0, 1, 30}) {
        std::vector<LeaderboardCell> list;
        lists::FillWithBotsGlobal(list, manyBots(50), stars);
        ASSERT_EQ(list.size(), 49u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int score = list[i].PlayerScore();
            EXPECT_GE(score, 0);
            // Even rows below the player (0 with no stars), odd rows up to 100 above.
            EXPECT_LE(score, i % 2 == 1 ? stars + 100 : std::max(stars - 1, 0)) << i;
            EXPECT_FALSE(list[i].ProfilePicture().empty());
        }
    }
}

TEST(LeaderboardLists, FewerBotsThanRowsFillWhatTheyCan) {
    std::vector<LeaderboardCell> list = records(3, false);
    // Three records and five bots make 8 rows, not 50. The second call has no bots to give and
    // must leave the list as it is.
    lists::FillWithBotsGlobal(list, manyBots(5), 10);
    EXPECT_EQ(list.size(), 8u);
    lists::FillWithBotsGlobal(list, {}, 10);
    EXPECT_EQ(list.size(), 8u);
}

TEST(LeaderboardLists, ThePlayersRowIsAddedOnlyWhenMissing) {
    std::vector<LeaderboardCell> list = records(2, true);
    lists::AddPlayerOnce(list, "Me", 4, "");
    EXPECT_EQ(list.size(), 2u);
    list = records(2, false);
    lists::AddPlayerOnce(list, "Me", 4, "");
    // The second call finds the row the first one added, so the list stays at 2 + 1 = 3.
    lists::AddPlayerOnce(list, "Me", 4, "");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.back().IsPlayer());
    EXPECT_EQ(list.back().PlayerScore(), 4);
}

TEST(LeaderboardLists, TheFriendsListIsPaddedWithAnonymousRows) {
    for (int n : {0, 1, 4, 10}) {
        std::vector<LeaderboardCell> list = records(n, n > 0);
        lists::FillWithBotsLocal(list);
        lists::AddPlayerOnce(list, "Me", 0, "");
        EXPECT_EQ(list.size(), static_cast<std::size_t>(std::max(10, n))) << n;
        // The padding starts after the n records. The last row is left out because for n = 0 it is
        // the player's own, and for n = 10 the loop does not run at all.
        for (std::size_t i = static_cast<std::size_t>(n); i + 1 < list.size(); ++i) {
            EXPECT_EQ(list[i].PlayerName(), "????");
            EXPECT_EQ(list[i].PlayerScore(), 0);
        }
    }
}

TEST(LeaderboardLists, SortingPutsTheMostStarsFirst) {
    std::vector<LeaderboardCell> list;
    // The two nines check that equal scores are both kept; which of them comes first is not
    // tested.
    for (int score : {3, 9, 1, 9, 0})
        list.emplace_back("c" + std::to_string(score), score, false, "");
    lists::SortByScore(list);
    std::vector<int> scores;
    for (const auto& c : list)
        scores.push_back(c.PlayerScore());
    EXPECT_EQ(scores, (std::vector<int>{9, 9, 3, 1, 0}));
}

}  // namespace
