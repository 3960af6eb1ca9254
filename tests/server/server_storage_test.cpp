// Storage objects: the saves' round trip, owner-only reads and writes, the
// permission numbers, versions, and refused batches that store nothing.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// The tests write, read, list and delete objects in the "saves" collection over HTTP, as the owner
// or as another player. A write names no owner and falls to the signed-in user, while a read names
// the owner and leaves out what the reader may not see. WriteBody and ReadBody build batches of
// one object, and UserId turns a token into the id that reads need. Each test has its own server,
// so its keys start out absent, which the version checks rely on.
Json WriteBody(const std::string& key, const std::string& value, Json extra = Json::object()) {
    Json o = {{"collection", "saves"}, {"key", key}, {"value", value}};
    // extra is merged into the object itself, not beside the "objects" array. It can add
    // permissions or a version, and would replace a default field of the same name.
    o.update(extra);
    return {{"objects", Json::array({o})}};
}

// Collection, key and owner together identify an object, so two players can hold the same key side
// by side.
Json ReadBody(const std::string& key, const std::string& userId) {
    return {{"object_ids",
             Json::array({{{"collection", "saves"}, {"key", key}, {"user_id", userId}}})}};
}

// The request carries only the token, so the id is that of whoever the token belongs to.
std::string UserId(HttpClient& c, const std::string& token) {
    return c.Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["id"];
}

TEST(Storage, SavesRoundTripAndDelete) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0101")["token"];
    const std::string me = UserId(c, token);
    // The value is JSON text carried as a string, and the read below must give back exactly the
    // same text.
    const Reply w = c.Send(http::verb::put, "/v2/storage",
                           WriteBody("player-data", R"({"Coins":12})").dump(), Bearer(token));
    ASSERT_EQ(w.status, 200) << w.body;
    EXPECT_EQ(w.json()["acks"][0]["user_id"], me);

    const Reply r =
        c.Send(http::verb::post, "/v2/storage", ReadBody("player-data", me).dump(), Bearer(token));
    ASSERT_EQ(r.status, 200);
    ASSERT_EQ(r.json()["objects"].size(), 1u);
    EXPECT_EQ(r.json()["objects"][0]["value"], R"({"Coins":12})");
    // The write sent no permissions, so these are the defaults: 1 for both, which keeps the object
    // to its owner.
    EXPECT_EQ(r.json()["objects"][0]["permission_read"], 1);
    EXPECT_EQ(r.json()["objects"][0]["permission_write"], 1);

    // No user_id is given here: the owner follows from the token that signs the delete.
    const Json del = {
        {"object_ids", Json::array({{{"collection", "saves"}, {"key", "player-data"}}})}};
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage/delete", del.dump(), Bearer(token)).status, 200);
    // A deleted object is simply absent from the answer, which is an empty list.
    EXPECT_TRUE(
        c.Send(http::verb::post, "/v2/storage", ReadBody("player-data", me).dump(), Bearer(token))
            .json()["objects"]
            .empty());
}

TEST(Storage, AnotherPlayerCannotReadOrOverwriteAnOwnersObject) {
    TestServer server;
    HttpClient c(server.api());
    const std::string owner = NewDeviceSession(c, "device-id-0102")["token"];
    const std::string other = NewDeviceSession(c, "device-id-0103")["token"];
    const std::string ownerId = UserId(c, owner);
    ASSERT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("game-data", R"({"mine":true})").dump(), Bearer(owner))
                  .status,
              200);

    const Reply peek = c.Send(http::verb::post, "/v2/storage",
                              ReadBody("game-data", ownerId).dump(), Bearer(other));
    // A read without permission is not an error: the status is 200 and the object is left out.
    ASSERT_EQ(peek.status, 200);
    EXPECT_TRUE(peek.json()["objects"].empty());

    // The other player's write lands under its own id, never the owner's.
    ASSERT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("game-data", R"({"mine":false})").dump(), Bearer(other))
                  .status,
              200);
    const Reply mine = c.Send(http::verb::post, "/v2/storage",
                              ReadBody("game-data", ownerId).dump(), Bearer(owner));
    // Both writes used the key "game-data", so the owner's text is read back to show that the
    // second write did not replace it.
    EXPECT_EQ(mine.json()["objects"][0]["value"], R"({"mine":true})");
}

TEST(Storage, PublicReadIsOnlyByTheOwnersChoiceAndNoWriteLocksTheObject) {
    TestServer server;
    HttpClient c(server.api());
    const std::string owner = NewDeviceSession(c, "device-id-0104")["token"];
    const std::string other = NewDeviceSession(c, "device-id-0105")["token"];
    const std::string ownerId = UserId(c, owner);
    // Read permission 2 opens the object to other players, and write permission 0 closes it even
    // to its owner.
    ASSERT_EQ(
        c.Send(http::verb::put, "/v2/storage",
               WriteBody("card", R"({"a":1})", {{"permission_read", 2}, {"permission_write", 0}})
                   .dump(),
               Bearer(owner))
            .status,
        200);
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/storage", ReadBody("card", ownerId).dump(), Bearer(other))
            .json()["objects"]
            .size(),
        1u);
    // This body names no permissions, yet the stored 0 decides, so a new write cannot unlock the
    // object. The status is 403, where a failed version check gives 400.
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage", WriteBody("card", R"({"a":2})").dump(),
                     Bearer(owner))
                  .status,
              403);
}

TEST(Storage, VersionsGuardWrites) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0106")["token"];
    // Version "*" lets a write through only while the object does not exist. Nothing is stored
    // under "k" yet, so this one passes and the same condition fails on the next write.
    const Reply first =
        c.Send(http::verb::put, "/v2/storage",
               WriteBody("k", R"({"v":1})", {{"version", "*"}}).dump(), Bearer(token));
    ASSERT_EQ(first.status, 200);
    const std::string version = first.json()["acks"][0]["version"];
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("k", R"({"v":2})", {{"version", "*"}}).dump(), Bearer(token))
                  .status,
              400);
    // A version other than the stored one is refused in the same way as a failed "*".
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("k", R"({"v":2})", {{"version", "stale"}}).dump(), Bearer(token))
                  .status,
              400);
    // This passes only if the two refused writes left the stored version as the first ack gave it.
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("k", R"({"v":2})", {{"version", version}}).dump(), Bearer(token))
                  .status,
              200);
}

TEST(Storage, ListingShowsTheOwnerEverythingAndOthersOnlyPublicObjects) {
    TestServer server;
    HttpClient c(server.api());
    const std::string owner = NewDeviceSession(c, "device-id-0108")["token"];
    const std::string other = NewDeviceSession(c, "device-id-0109")["token"];
    const std::string ownerId = UserId(c, owner);
    // These three private objects and the public one below make four, so a limit of 3 leaves
    // exactly one for the second page.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(c.Send(http::verb::put, "/v2/storage",
                         WriteBody("k" + std::to_string(i), "{}").dump(), Bearer(owner))
                      .status,
                  200);
    ASSERT_EQ(c.Send(http::verb::put, "/v2/storage",
                     WriteBody("shown", "{}", {{"permission_read", 2}}).dump(), Bearer(owner))
                  .status,
              200);

    const Reply page =
        c.Send(http::verb::get, "/v2/storage/saves?limit=3&user_id=" + ownerId, "", Bearer(owner));
    ASSERT_EQ(page.status, 200);
    ASSERT_EQ(page.json()["objects"].size(), 3u);
    const std::string cursor = page.json()["cursor"];
    // The owner may stand in the path as well as in the user_id parameter, and a cursor from one
    // form must carry on in the other.
    const Reply rest =
        c.Send(http::verb::get, "/v2/storage/saves/" + ownerId + "?limit=3&cursor=" + cursor, "",
               Bearer(owner));
    ASSERT_EQ(rest.json()["objects"].size(), 1u);
    // The last page has no cursor field at all, so its absence marks the end of the list.
    EXPECT_FALSE(rest.json().contains("cursor"));

    const Reply seen =
        c.Send(http::verb::get, "/v2/storage/saves?user_id=" + ownerId, "", Bearer(other));
    // Of the four objects, only the one written with read permission 2 is listed for another
    // player.
    ASSERT_EQ(seen.json()["objects"].size(), 1u);
    EXPECT_EQ(seen.json()["objects"][0]["key"], "shown");
}

// One row of the refusal table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The body must have an "objects" array, because the
// test inserts into it.
struct BadWrite {
    const char* name;
    Json body;
};

// Adds nothing of its own; it gives TEST_P the parameter type that GetParam returns.
class StorageRefusal : public ::testing::TestWithParam<BadWrite> {};

TEST_P(StorageRefusal, AnsweredWith400AndTheWholeBatchIsDropped) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0107")["token"];
    const std::string me = UserId(c, token);
    // A good object first: a batch is stored whole or not at all.
    Json body = GetParam().body;
    // The good object goes in front, so a server that stored objects one by one would already have
    // saved it on reaching the bad one.
    body["objects"].insert(body["objects"].begin(),
                           {{"collection", "saves"}, {"key", "good"}, {"value", R"({"ok":1})"}});
    const Reply r = c.Send(http::verb::put, "/v2/storage", body.dump(), Bearer(token));
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(r.json()["code"], 3);
    // A refusal must leave the connection open for the client's next request.
    EXPECT_TRUE(r.keepAlive);
    EXPECT_TRUE(c.Send(http::verb::post, "/v2/storage", ReadBody("good", me).dump(), Bearer(token))
                    .json()["objects"]
                    .empty());
}

// Apart from its one fault, each row is a well-formed write, so the 400 points to that fault. A
// value must be a string whose text parses as a JSON object: "{oops" does not parse, "[1]" parses
// as an array, and 5 is no string. The large value is 20,000 letters plus 8 characters around
// them, 20,008 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageRefusal,
    ::testing::Values(
        BadWrite{"value_not_json",
                 {{"objects",
                   Json::array({{{"collection", "saves"}, {"key", "k"}, {"value", "{oops"}}})}}},
        BadWrite{"value_not_object",
                 {{"objects",
                   Json::array({{{"collection", "saves"}, {"key", "k"}, {"value", "[1]"}}})}}},
        BadWrite{"value_too_large",
                 {{"objects",
                   Json::array({{{"collection", "saves"},
                                 {"key", "k"},
                                 {"value", "{\"a\":\"" + std::string(20000, 'x') + "\"}"}}})}}},
        BadWrite{"no_collection", {{"objects", Json::array({{{"key", "k"}, {"value", "{}"}}})}}},
        BadWrite{"long_key",
                 {{"objects", Json::array({{{"collection", "saves"},
                                            {"key", std::string(200, 'k')},
                                            {"value", "{}"}}})}}},
        BadWrite{"bad_permission",
                 {{"objects", Json::array({{{"collection", "saves"},
                                            {"key", "k"},
                                            {"value", "{}"},
                                            {"permission_read", 7}}})}}},
        BadWrite{
            "value_wrong_type",
            {{"objects", Json::array({{{"collection", "saves"}, {"key", "k"}, {"value", 5}}})}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
