// Leaderboards: configured boards made by their first record, top N in rank
// order, records of given owners, the merge operators, unknown boards.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// Each test starts its own server, signs players in by device, writes scores over HTTP and checks
// the JSON that comes back. NewPlayer pairs the session token, which signs later requests, with
// the account id, which the owner filter needs. Write posts one score under a player's token, so a
// record belongs to whoever signs it. No test creates a board first: a first write to a configured
// name must succeed, and the order of writes decides what later calls answer.
struct Player {
    std::string token;
    std::string id;
};

// The session must come first: the id takes a second request, /v2/account, which is signed with
// the new token.
Player NewPlayer(HttpClient& c, const std::string& device, const std::string& name) {
    Player p;
    p.token = NewDeviceSession(c, device, name)["token"];
    p.id = c.Send(http::verb::get, "/v2/account", "", Bearer(p.token)).json()["user"]["id"];
    return p;
}

// The scores go out as decimal strings, and the tests compare them as strings too. The reply is
// returned unchecked, so callers can expect a refusal as well as a 200.
Reply Write(HttpClient& c, const Player& p, const std::string& board, std::int64_t score) {
    return c.Send(http::verb::post, "/v2/leaderboard/" + board,
                  Json{{"score", std::to_string(score)}, {"subscore", "0"}}.dump(),
                  Bearer(p.token));
}

TEST(Leaderboard, TopNInRankOrderAndByOwner) {
    TestServer server;
    HttpClient c(server.api());
    std::vector<Player> players;
    // Neither rising nor falling, so the order of writing cannot pass for rank order. By rank the
    // board reads 40 (p1), 33 (p3), 12 (p2), 5 (p0).
    const std::int64_t scores[] = {5, 40, 12, 33};
    for (int i = 0; i < 4; ++i) {
        players.push_back(
            NewPlayer(c, "device-id-020" + std::to_string(i), "p" + std::to_string(i)));
        ASSERT_EQ(Write(c, players.back(), "kingdom-3", scores[i]).status, 200);
    }
    const Reply top =
        c.Send(http::verb::get, "/v2/leaderboard/kingdom-3?limit=3", "", Bearer(players[0].token));
    ASSERT_EQ(top.status, 200);
    const Json records = top.json()["records"];
    // A const JSON array must not be indexed past its end, so the size is asserted before the
    // elements are read.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["score"], "40");
    EXPECT_EQ(records[0]["username"], "p1");
    EXPECT_EQ(records[1]["score"], "33");
    EXPECT_EQ(records[2]["score"], "12");
    EXPECT_EQ(records[2]["rank"], "3");
    // Three of the four records fit the limit, so a cursor must point on to the last one.
    EXPECT_TRUE(top.json().contains("next_cursor"));

    // owner_ids is repeated once per owner. players[0] scored 5 and so stands at rank 4, outside
    // the top three: ranks are those of the whole board, not of the two chosen owners.
    const Reply owners = c.Send(http::verb::get,
                                "/v2/leaderboard/kingdom-3?limit=10&owner_ids=" + players[0].id +
                                    "&owner_ids=" + players[3].id,
                                "", Bearer(players[0].token));
    ASSERT_EQ(owners.status, 200);
    const Json mine = owners.json()["owner_records"];
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]["owner_id"], players[0].id);
    EXPECT_EQ(mine[0]["rank"], "4");
    EXPECT_EQ(mine[1]["score"], "33");
}

TEST(Leaderboard, CursorsPageThroughTheRanks) {
    TestServer server;
    HttpClient c(server.api());
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(
            NewPlayer(c, "device-id-023" + std::to_string(i), "r" + std::to_string(i)));
        // The scores are 10 to 50 in steps of 10, so player i ends at rank 5 - i.
        ASSERT_EQ(Write(c, players.back(), "1p-followers", 10 * (i + 1)).status, 200);
    }
    const Reply first = c.Send(http::verb::get, "/v2/leaderboard/1p-followers?limit=2", "",
                               Bearer(players[0].token));
    const std::string next = first.json()["next_cursor"];
    const Reply second =
        c.Send(http::verb::get, "/v2/leaderboard/1p-followers?limit=2&cursor=" + next, "",
               Bearer(players[0].token));
    ASSERT_EQ(second.status, 200);
    ASSERT_EQ(second.json()["records"].size(), 2u);
    // The first page took 50 and 40, so the second starts at rank 3 with 30. Ranks count on across
    // pages.
    EXPECT_EQ(second.json()["records"][0]["rank"], "3");
    EXPECT_EQ(second.json()["records"][0]["score"], "30");
    // The cursor decodes to two exclamation marks. It must be refused, not taken as a request for
    // the first page.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/leaderboard/1p-followers?cursor=%21%21", "",
                     Bearer(players[0].token))
                  .status,
              400);
}

TEST(Leaderboard, KingdomBoardsKeepTheLastTotalAndCampaignBoardTheBest) {
    TestServer server;
    HttpClient c(server.api());
    const Player p = NewPlayer(c, "device-id-0210", "solo");
    ASSERT_EQ(Write(c, p, "kingdom-0", 30).status, 200);
    // The newest score replaces the old one even when it is lower.
    EXPECT_EQ(Write(c, p, "kingdom-0", 20).json()["score"], "20");
    ASSERT_EQ(Write(c, p, "1p-followers", 40).status, 200);
    // The lower score leaves 40 in place, yet num_score rises to 2: a write that does not improve
    // the record still counts.
    const Reply lower = Write(c, p, "1p-followers", 18);
    EXPECT_EQ(lower.json()["score"], "40");
    EXPECT_EQ(lower.json()["num_score"], 2);
}

TEST(Leaderboard, UnconfiguredBoardsAndBadInputAreRefused) {
    TestServer server;
    HttpClient c(server.api());
    const Player p = NewPlayer(c, "device-id-0220", "x");
    // A write to a name outside the configuration must not make a board, and the prefix "kingdom-"
    // with no number after it is not a board name.
    EXPECT_EQ(Write(c, p, "cheaters", 1).status, 404);
    EXPECT_EQ(Write(c, p, "kingdom-", 1).status, 404);
    // From here the board name is good, so each 400 comes from the input: a score that is no
    // number, a limit of zero, then an owner id with a quote and spaces in it.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/leaderboard/kingdom-1", R"({"score":"lots"})",
                     Bearer(p.token))
                  .status,
              400);
    EXPECT_EQ(
        c.Send(http::verb::get, "/v2/leaderboard/kingdom-1?limit=0", "", Bearer(p.token)).status,
        400);
    EXPECT_EQ(c.Send(http::verb::get, "/v2/leaderboard/kingdom-1?owner_ids=1%27%20OR%201=1", "",
                     Bearer(p.token))
                  .status,
              400);
    // A configured board with no record yet lists empty.
    const Reply empty = c.Send(http::verb::get, "/v2/leaderboard/kingdom-5", "", Bearer(p.token));
    ASSERT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.json()["records"].empty());
}

}  // namespace
