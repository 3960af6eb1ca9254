// Account deletion: the account and everything under its id goes (links,
// device, storage, leaderboard records, friend edges), its tokens stop
// working at once, another player's data stays, and the freed identities
// make a fresh account at the next sign-in.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// The stored value is itself JSON text inside a string, so it is written as a raw literal.
// Json::array is spelled out because bare braces around a single object could be read as something
// other than a list of one.
Json DeleteSaveBody(const std::string& key) {
    return {{"objects",
             Json::array({{{"collection", "saves"}, {"key", key}, {"value", R"({"Coins":40})"}}})}};
}

// Names the object's owner apart from the reader, whose identity comes from the token. That lets
// Ben ask for an object under Ana's id.
Json DeleteReadBody(const std::string& key, const std::string& userId) {
    return {{"object_ids",
             Json::array({{{"collection", "saves"}, {"key", key}, {"user_id", userId}}})}};
}

// Both fields stay empty when the sign-in failed, which is what the tests check before they go on.
struct DeletedPlayer {
    std::string token;
    std::string id;
};

// Signs in by the given provider path, making the account if the identity is unknown, then asks
// the account route for the id. Signing in again with the same token after a deletion therefore
// gives a new id.
DeletedPlayer DeleteSignIn(HttpClient& c, const std::string& path, const Json& body) {
    const Reply r = c.Send(http::verb::post, "/v2/account/authenticate/" + path + "?create=true",
                           body.dump(), KeyHeader());
    DeletedPlayer p;
    if (r.status != 200) return p;
    p.token = r.json()["token"];
    p.id = c.Send(http::verb::get, "/v2/account", "", Bearer(p.token)).json()["user"]["id"];
    return p;
}

TEST(AccountDelete, RemovesTheAccountItsDataAndItsSessionsButNoOneElses) {
    TestServer server;
    HttpClient c(server.api());
    const DeletedPlayer ana = DeleteSignIn(c, "facebook", {{"token", "fb-token-ana"}});
    const DeletedPlayer ben =
        DeleteSignIn(c, "facebook", {{"token", "fb-token-ben"}});  // Ana's friend
    ASSERT_FALSE(ana.id.empty());
    // Gives Ana a second identity, so the deletion has a linked device to free as well as the
    // Facebook id she signed in with.
    ASSERT_EQ(c.Send(http::verb::post, "/v2/account/link/device", R"({"id":"device-id-0901"})",
                     Bearer(ana.token))
                  .status,
              200);
    // Both players store the same save and the same score, so afterwards the only difference
    // between what is gone and what remains is whose it was.
    for (const DeletedPlayer* p : {&ana, &ben}) {
        ASSERT_EQ(c.Send(http::verb::put, "/v2/storage", DeleteSaveBody("player-data").dump(),
                         Bearer(p->token))
                      .status,
                  200);
        ASSERT_EQ(c.Send(http::verb::post, "/v2/leaderboard/kingdom-3", R"({"score":"7"})",
                         Bearer(p->token))
                      .status,
                  200);
    }

    const Reply deleted = c.Send(http::verb::delete_, "/v2/account", "", Bearer(ana.token));
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    EXPECT_TRUE(server.Logged("deleted account " + ana.id));

    // Her tokens are void at once.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(ana.token)).status, 401);
    // A write under a key she never used: if her token still worked, this would put a new object
    // under the deleted id.
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage", DeleteSaveBody("game-data").dump(),
                     Bearer(ana.token))
                  .status,
              401);

    // Ben still has his save and record; hers and the friend edge are gone.
    const Reply mine = c.Send(http::verb::post, "/v2/storage",
                              DeleteReadBody("player-data", ben.id).dump(), Bearer(ben.token));
    EXPECT_EQ(mine.json()["objects"].size(), 1u);
    const Reply hers = c.Send(http::verb::post, "/v2/storage",
                              DeleteReadBody("player-data", ana.id).dump(), Bearer(ben.token));
    EXPECT_TRUE(hers.json()["objects"].empty());
    // The limit of 10 leaves room for both records, so a single record means hers was removed and
    // not just cut off the page.
    const Reply board =
        c.Send(http::verb::get, "/v2/leaderboard/kingdom-3?limit=10", "", Bearer(ben.token));
    ASSERT_EQ(board.json()["records"].size(), 1u);
    EXPECT_EQ(board.json()["records"][0]["owner_id"], ben.id);
    // A reply without a friends field counts as an empty list here, because value falls back to an
    // empty array.
    EXPECT_TRUE(c.Send(http::verb::get, "/v2/friend", "", Bearer(ben.token))
                    .json()
                    .value("friends", Json::array())
                    .empty());

    // Her Facebook id and device are free: each signs in to a new, empty account.
    const Reply again = c.Send(http::verb::post, "/v2/account/authenticate/device?create=false",
                               R"({"id":"device-id-0901"})", KeyHeader());
    // Asked with create=false, so the check makes no account itself. With create=true a freed
    // device and a linked one would both answer 200.
    EXPECT_EQ(again.status, 404);
    const DeletedPlayer fresh = DeleteSignIn(c, "facebook", {{"token", "fb-token-ana"}});
    ASSERT_FALSE(fresh.id.empty());
    // The same Facebook token now leads to another id, so the old account was not revived.
    EXPECT_NE(fresh.id, ana.id);
    EXPECT_TRUE(c.Send(http::verb::post, "/v2/storage",
                       DeleteReadBody("player-data", fresh.id).dump(), Bearer(fresh.token))
                    .json()["objects"]
                    .empty());
}

TEST(AccountDelete, NeedsASessionAndAnEmptyAccountDeletesCleanly) {
    TestServer server;
    HttpClient c(server.api());
    EXPECT_EQ(c.Send(http::verb::delete_, "/v2/account").status, 401);
    // The server key opens the sign-in routes but names no player, so there is no account it could
    // delete.
    EXPECT_EQ(c.Send(http::verb::delete_, "/v2/account", "", KeyHeader()).status, 401);
    const DeletedPlayer dana = DeleteSignIn(c, "google", {{"token", "google-token-dana"}});
    ASSERT_FALSE(dana.id.empty());
    // Dana has stored nothing, so this covers a deletion that finds no objects, records or friends
    // to remove.
    EXPECT_EQ(c.Send(http::verb::delete_, "/v2/account", "", Bearer(dana.token)).status, 200);
    // The refused token cannot delete again, and a new sign-in is a new account.
    EXPECT_EQ(c.Send(http::verb::delete_, "/v2/account", "", Bearer(dana.token)).status, 401);
    // Sent directly and not through DeleteSignIn, because that helper keeps only the token and id
    // and drops the created flag checked below.
    const Reply back = c.Send(http::verb::post, "/v2/account/authenticate/google?create=true",
                              R"({"token":"google-token-dana"})", KeyHeader());
    ASSERT_EQ(back.status, 200);
    EXPECT_TRUE(back.json()["created"].get<bool>());
}

}  // namespace
