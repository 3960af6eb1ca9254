// The web-services port: the vote event file and its team scores, client
// error reports, coupon and promo codes.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// The tests send GETs and form posts to the web port and check the status, text or JSON that comes
// back. Each has its own server, so votes start at zero and codes unclaimed. A claim answers with
// success or an error_code: 2 for an unknown code, 3 for one already used up, 4 for an id that is
// no known player. Players are made through the API port first, since a claim takes the player's
// id from the URL and needs no token.
const std::map<std::string, std::string> kForm = {
    {"Content-Type", "application/x-www-form-urlencoded"}};

TEST(WebServices, VoteEventFileIsServed) {
    TestServer server;
    HttpClient c(server.web());
    const Reply r = c.Send(http::verb::get, "/zuzuDevaviJson.json");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.json()["entries"][0]["id"], 3);
}

TEST(WebServices, ScoresAddUpPerQuestionAndTeam) {
    TestServer server;
    HttpClient c(server.web());
    // A question without votes answers "0;0", not an error. Team 1's count stands before the
    // semicolon and team 2's after it.
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=7", kForm).body, "0;0");
    // In these forms teamid is the question and team is the side that gets the vote. Question 7
    // gets one vote for team 1 and two for team 2, hence "1;2"; question 8 gets one for team 1,
    // hence "1;0".
    for (const char* team :
         {"team=1&teamid=7", "team=2&teamid=7", "team=2&teamid=7", "team=1&teamid=8"})
        ASSERT_EQ(c.Send(http::verb::post, "/zuzuDevavi/addScore", team, kForm).status, 200);
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=7", kForm).body, "1;2");
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=8", kForm).body, "1;0");
}

// Question ids used to stop at 100, so a client clamped 150 into 100 and
// merged two questions' scores: each id keeps its own.
TEST(WebServices, QuestionsAbove100KeepTheirOwnScores) {
    TestServer server;
    HttpClient c(server.web());
    // If 150 were clamped to 100, the first read below would give "1;2".
    for (const char* team : {"team=1&teamid=100", "team=2&teamid=150", "team=2&teamid=150"})
        ASSERT_EQ(c.Send(http::verb::post, "/zuzuDevavi/addScore", team, kForm).status, 200);
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=100", kForm).body, "1;0");
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=150", kForm).body, "0;2");
}

TEST(WebServices, OutOfRangeOrMalformedScoreFormsAreRefusedAndCountNothing) {
    TestServer server;
    HttpClient c(server.web());
    // In order: two teams outside 1 and 2, a question below 1, a missing field, a broken percent
    // escape and a team that is no number.
    for (const char* bad : {"team=3&teamid=7", "team=0&teamid=7", "team=1&teamid=0", "team=1",
                            "team=1&teamid=7%zz", "team=one&teamid=7"}) {
        const Reply r = c.Send(http::verb::post, "/zuzuDevavi/addScore", bad, kForm);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_TRUE(r.keepAlive);
    }
    // Four of the refused forms name question 7, so any vote counted in spite of its 400 would
    // show here.
    EXPECT_EQ(c.Send(http::verb::post, "/zuzuDevavi/getScore", "teamid=7", kForm).body, "0;0");
    // The path exists but does not take GET, so the answer is 405 and not 404.
    EXPECT_EQ(c.Send(http::verb::get, "/zuzuDevavi/getScore").status, 405);
}

TEST(WebServices, ErrorReportsAreLoggedOnOneSafeLine) {
    TestServer server;
    HttpClient c(server.web());
    // Form decoding turns %0A into a line feed and + into a space. The line feed must reach the
    // log as the four characters \x0a, or one report could start a second log line.
    EXPECT_EQ(c.Send(http::verb::post, "/debug/error", "location=hub%0Afake+line", kForm).status,
              200);
    EXPECT_TRUE(server.Logged("client error report: location=hub\\x0afake line"));
}

TEST(WebServices, CouponsFromTheTable) {
    TestServer server;
    HttpClient c(server.web());
    const Reply ok = c.Send(http::verb::get, "/claim_coupon.php?code=welcome");
    ASSERT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.json().contains("success"));
    EXPECT_EQ(ok.json()["reward"]["value"], 20);
    // Codes match whatever their case. The coupon was claimed just above, but no player is named,
    // so the claim succeeds again.
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=WELCOME").json().contains("success"),
              true);
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=nope").json()["error_code"], 2);
    // This decodes to "a&b c": the escaped ampersand belongs to the code and does not start
    // another parameter.
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=a%26b%20c").json()["error_code"], 2);
    EXPECT_TRUE(c.Send(http::verb::get, "/claim_coupon.php?code=ONCE").json().contains("success"));
    // The bound on ONCE holds for claims that name no player too, so the second one gets 3.
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=ONCE").json()["error_code"], 3);
    // An unknown code is an ordinary answer with an error_code, but a request with no code at all
    // is a bad request.
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php").status, 400);
}

TEST(WebServices, PromosOncePerKnownPlayer) {
    TestServer server;
    HttpClient api(server.api());
    const std::string token = NewDeviceSession(api, "device-id-0401")["token"];
    const std::string id =
        api.Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["id"];
    // The two ports have separate addresses, so each needs its own client. The id made through the
    // API must be known on the web port.
    HttpClient c(server.web());
    EXPECT_TRUE(c.Send(http::verb::get, "/claim_promo.php?code=friends&id=" + id)
                    .json()
                    .contains("success"));
    // Claimed as "friends" above, so a change of case must not give the player a second claim.
    EXPECT_EQ(
        c.Send(http::verb::get, "/claim_promo.php?code=FRIENDS&id=" + id).json()["error_code"], 3);
    // The id is well formed but belongs to no player, so a correct code still answers 4.
    EXPECT_EQ(c.Send(http::verb::get,
                     "/claim_promo.php?code=FRIENDS&id=00000000-0000-4000-8000-000000000000")
                  .json()["error_code"],
              4);
    EXPECT_EQ(c.Send(http::verb::get, "/claim_promo.php?code=OTHER&id=" + id).json()["error_code"],
              2);
}

// Takes the server, not a client, because the id comes from the API port while the caller's own
// client talks to the web port.
std::string NewPlayerId(TestServer& server, const std::string& device) {
    HttpClient api(server.api());
    const std::string token = NewDeviceSession(api, device)["token"];
    return api.Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["id"];
}

// A player who names themself claims each coupon once; a code with a
// bound runs out for everyone; an id that is no player is refused.
TEST(WebServices, CouponsOncePerNamedPlayerWithinTheirBound) {
    TestServer server;
    const std::string ana = NewPlayerId(server, "device-id-0501");
    const std::string ben = NewPlayerId(server, "device-id-0502");
    HttpClient c(server.web());
    const Reply first = c.Send(http::verb::get, "/claim_coupon.php?code=welcome&id=" + ana);
    EXPECT_TRUE(first.json()["success"].get<bool>());
    EXPECT_EQ(first.json()["reward"]["value"], 20);
    // The claim is remembered per player and without regard to case: ana is refused under another
    // spelling, while ben's first claim below succeeds.
    EXPECT_EQ(
        c.Send(http::verb::get, "/claim_coupon.php?code=WELCOME&id=" + ana).json()["error_code"],
        3);
    EXPECT_TRUE(c.Send(http::verb::get, "/claim_coupon.php?code=Welcome&id=" + ben)
                    .json()
                    .contains("success"));
    // ONCE allows one claim in all. Ben takes it, so ana gets 3 though she has never claimed it
    // herself.
    EXPECT_TRUE(c.Send(http::verb::get, "/claim_coupon.php?code=ONCE&id=" + ben)
                    .json()
                    .contains("success"));
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=ONCE&id=" + ana).json()["error_code"],
              3);
    // The empty id matters most here: a parameter that is present but empty answers 4 and is not
    // treated as a claim without a name, which would succeed.
    for (const std::string bad :
         {"00000000-0000-4000-8000-000000000000", "not-a-uuid", "", "x%27%20OR%20%271"})
        EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=WELCOME&id=" + bad)
                      .json()["error_code"],
                  4)
            << bad;
    EXPECT_EQ(c.Send(http::verb::get, "/claim_coupon.php?code=nope&id=" + ana).json()["error_code"],
              2);
}

// Codes are bound values, never SQL: quotes and wildcards find nothing.
TEST(WebServices, CodesThatLookLikeSqlAreJustUnknownCodes) {
    TestServer server;
    HttpClient c(server.web());
    // Once decoded, these hold quotes, a comment marker and the wildcard %. WEL%25 becomes "WEL%",
    // which would find WELCOME if codes were matched as patterns.
    for (const char* code : {"%27%20OR%20%271%27%3D%271", "WELCOME%27--", "%25", "WEL%25",
                             "ONCE%22%3B%20DROP%20TABLE%20code_claims"})
        EXPECT_EQ(c.Send(http::verb::get, std::string("/claim_coupon.php?code=") + code)
                      .json()["error_code"],
                  2)
            << code;
    // ONCE has a single claim to give, so success here shows that none of the codes above used it
    // up.
    EXPECT_TRUE(c.Send(http::verb::get, "/claim_coupon.php?code=ONCE").json().contains("success"));
}

}  // namespace
