// The server's access rules as one table: the server key on sign-ins, the
// session token's signature and expiry, owner-only and public-read storage,
// writes that can only reach the writer's own objects and leaderboard
// records, unknown routes and RPCs, oversized bodies, silent clients and a
// connection flood. Each row names a rule, does what a client would, and
// says what the server must answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// Two signed-in players and an object of each kind the rules guard.
struct AccessWorld {
    TestServer server;
    // Held by pointer so that Reconnect can swap in a new client. It has to stay below server:
    // members are built in order of declaration, and this one already needs the server's port.
    std::unique_ptr<HttpClient> connection = std::make_unique<HttpClient>(server.api());
    std::string owner, other;  // session tokens
    std::string ownerId, otherId;

    // Signs in both players first, since every later call here needs a token. The values are part
    // of the table: the rows expect the owner's private object to read {"p":1} and the owner's
    // score to be 50. Read permission 1 marks the owner-only object and 2 the one others may read.
    AccessWorld() {
        owner = NewDeviceSession(c(), "device-id-0901", "owner")["token"];
        other = NewDeviceSession(c(), "device-id-0902", "other")["token"];
        ownerId = IdOf(owner);
        otherId = IdOf(other);
        Write(owner, "private", R"({"p":1})", 1);
        Write(owner, "public", R"({"q":1})", 2);
        Score(owner, 50);
    }

    HttpClient& c() { return *connection; }
    // Each rule starts on a connection of its own.
    void Reconnect() { connection = std::make_unique<HttpClient>(server.api()); }

    // Asks the server whom the token belongs to, so the ids the rules compare come from the
    // account route and not from the sign-in reply.
    std::string IdOf(const std::string& token) {
        return c().Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["id"];
    }
    // Returns the whole reply, because a rule may need the acknowledged user id as well as the
    // status.
    Reply Write(const std::string& token, const std::string& key, const std::string& value,
                int read, Json extra = Json::object()) {
        Json o = {
            {"collection", "saves"}, {"key", key}, {"value", value}, {"permission_read", read}};
        // Merged last, so extra can add a field or replace one set above. A rule uses this to slip
        // the owner's user_id into another player's write.
        o.update(extra);
        return c().Send(http::verb::put, "/v2/storage", Json{{"objects", Json::array({o})}}.dump(),
                        Bearer(token));
    }
    // How many of `userId`'s objects under `key` the reader gets back.
    std::size_t Read(const std::string& token, const std::string& key, const std::string& userId) {
        const Json body = {
            {"object_ids",
             Json::array({{{"collection", "saves"}, {"key", key}, {"user_id", userId}}})}};
        // An object the reader may not see is left out of the list and is not answered with an
        // error, so a refused read counts as 0.
        return c()
            .Send(http::verb::post, "/v2/storage", body.dump(), Bearer(token))
            .json()["objects"]
            .size();
    }
    // Reads with the owner's token whoever wrote last, so it shows what is stored under the
    // owner's id even for a private object. The object must exist, as the first entry is taken
    // without a check.
    std::string ValueOf(const std::string& key) {
        const Json body = {
            {"object_ids",
             Json::array({{{"collection", "saves"}, {"key", key}, {"user_id", ownerId}}})}};
        return c()
            .Send(http::verb::post, "/v2/storage", body.dump(), Bearer(owner))
            .json()["objects"][0]
            .value("value", "");
    }
    // The score travels as decimal text, so 50 is sent as "50". As in Write, extra is merged last
    // and can name another owner_id.
    Reply Score(const std::string& token, std::int64_t score, Json extra = Json::object()) {
        Json body = {{"score", std::to_string(score)}, {"subscore", "0"}};
        body.update(extra);
        return c().Send(http::verb::post, "/v2/leaderboard/kingdom-3", body.dump(), Bearer(token));
    }
    // Looks up one player's record by id. A player without a record gives "none", so a missing
    // record can't be mistaken for a score in the expected text.
    std::string ScoreOf(const std::string& userId) {
        const Reply r = c().Send(http::verb::get, "/v2/leaderboard/kingdom-3?owner_ids=" + userId,
                                 "", Bearer(owner));
        const Json records = r.json()["owner_records"];
        return records.empty() ? "none" : records[0].value("score", "");
    }
};

// The token with one character of its signature changed.
std::string Tampered(std::string token) {
    // Picks a replacement that differs from what is there: a token ending in A gets B, any other
    // ending gets A. The token must not be empty.
    token.back() = token.back() == 'A' ? 'B' : 'A';
    return token;
}

// An id that neither player of AccessWorld uses, so the sign-in rows don't touch the two accounts
// the other rows depend on.
Json DeviceBody() {
    return Json{{"id", "device-id-0903"}};
}

// One row of the table. The outcome is text so that a status, a count and a result of several
// steps can all be compared in the same way, as in "200 50 90".
struct AccessRule {
    const char* rule;
    // What the client sees: an HTTP status, or a word for what happened.
    std::function<std::string(AccessWorld&)> observe;
    std::string expected;
};

std::string Status(const Reply& r) {
    return std::to_string(r.status);
}

// The rows run in this order against one shared AccessWorld, so a row that changes the clock, the
// owner's objects or the owner's score must put it back or leave it as later rows expect.
const std::vector<AccessRule>& AccessRules() {
    static const std::vector<AccessRule> rules = {
        {"sign-in without the server key",
         [](AccessWorld& w) {
             return Status(w.c().Send(http::verb::post,
                                      "/v2/account/authenticate/device?create=true",
                                      DeviceBody().dump()));
         },
         "401"},
        {"sign-in with a wrong server key",
         [](AccessWorld& w) {
             return Status(w.c().Send(http::verb::post,
                                      "/v2/account/authenticate/device?create=true",
                                      DeviceBody().dump(), KeyHeader("not-the-key")));
         },
         "401"},
        {"sign-in with the server key",
         [](AccessWorld& w) {
             return Status(w.c().Send(http::verb::post,
                                      "/v2/account/authenticate/device?create=true",
                                      DeviceBody().dump(), KeyHeader()));
         },
         "200"},
        {"the server key in place of a session",
         [](AccessWorld& w) {
             // The same header is accepted for sign-in in the row above; here it must not stand in
             // for a player's session.
             return Status(w.c().Send(http::verb::get, "/v2/account", "", KeyHeader()));
         },
         "401"},
        {"no session at all",
         [](AccessWorld& w) { return Status(w.c().Send(http::verb::get, "/v2/account")); }, "401"},
        {"a session token with a changed signature",
         [](AccessWorld& w) {
             return Status(
                 w.c().Send(http::verb::get, "/v2/account", "", Bearer(Tampered(w.owner))));
         },
         "401"},
        {"a session token past its expiry",
         [](AccessWorld& w) {
             // Moves the server's clock instead of waiting. The reply is taken before the clock
             // goes back by the same amount, because later rows still use these tokens and would
             // otherwise get 401.
             w.server.now += 7200 + 1;
             const Reply r = w.c().Send(http::verb::get, "/v2/account", "", Bearer(w.owner));
             w.server.now -= 7200 + 1;
             return Status(r);
         },
         "401"},
        {"a session token that is not one",
         [](AccessWorld& w) {
             return Status(w.c().Send(http::verb::get, "/v2/account", "", Bearer("a.b.c")));
         },
         "401"},
        {"the owner reads its owner-only object",
         [](AccessWorld& w) { return std::to_string(w.Read(w.owner, "private", w.ownerId)); }, "1"},
        {"another player reads an owner-only object",
         [](AccessWorld& w) { return std::to_string(w.Read(w.other, "private", w.ownerId)); }, "0"},
        {"another player reads a public-read object",
         [](AccessWorld& w) { return std::to_string(w.Read(w.other, "public", w.ownerId)); }, "1"},
        {"another player's write naming the owner lands under its own id",
         [](AccessWorld& w) {
             // The write is accepted, yet the acknowledged id is the writer's and the owner's
             // object still reads {"p":1}, which gives "200 own" followed by that value.
             const Reply r = w.Write(w.other, "private", R"({"p":2})", 1, {{"user_id", w.ownerId}});
             return Status(r) + " " +
                    (r.json()["acks"][0].value("user_id", "") == w.otherId ? "own" : "owner's") +
                    " " + w.ValueOf("private");
         },
         R"(200 own {"p":1})"},
        {"a leaderboard record naming another owner is the writer's own",
         [](AccessWorld& w) {
             // The owner keeps the 50 from the constructor, and the 90 lands on the writer's own
             // record although the body names the owner.
             const Reply r = w.Score(w.other, 90, {{"owner_id", w.ownerId}});
             return Status(r) + " " + w.ScoreOf(w.ownerId) + " " + w.ScoreOf(w.otherId);
         },
         "200 50 90"},
        {"an unknown route",
         [](AccessWorld& w) {
             // Sent with a valid session, so the 404 speaks about the route and not about a
             // missing sign-in.
             return Status(w.c().Send(http::verb::get, "/v2/nothing/here", "", Bearer(w.owner)));
         },
         "404"},
        {"an unknown RPC",
         [](AccessWorld& w) {
             return Status(
                 w.c().Send(http::verb::post, "/v2/rpc/grant_diamonds", "\"\"", Bearer(w.owner)));
         },
         "404"},
        {"an RPC without a session",
         [](AccessWorld& w) {
             return Status(w.c().Send(http::verb::post, "/v2/rpc/ping_server", "\"\""));
         },
         "401"},
        {"a body over the limit, then the same connection again",
         [](AccessWorld& w) {
             // One byte more than the default limit, taken from ServerLimits so the row follows a
             // change of that default.
             const std::string big(qgs::ServerLimits{}.maxBodyBytes + 1, 'x');
             const Reply r = w.c().Send(http::verb::put, "/v2/storage", big, Bearer(w.owner));
             return Status(r) + " " + Status(w.c().Send(http::verb::get, "/healthcheck"));
         },
         "400 200"},
        {"a client that connects and says nothing",
         [](AccessWorld&) {
             // A server of its own, because a one second idle timeout on the shared one could
             // close the connections of other rows.
             TestServer quick(TestContent(),
                              [](qgs::ServerSettings& s) { s.limits.idleTimeoutSeconds = 1; });
             HttpClient silent(quick.api());
             // Closed() waits a second for the server's side; the idle
             // timeout is a second, so a few tries are plenty.
             for (int i = 0; i < 5; ++i)
                 if (silent.Closed()) return std::string("closed");
             return std::string("still open");
         },
         "closed"},
        {"a flood of connections past the bound, then the server again",
         [](AccessWorld&) {
             TestServer small(TestContent(),
                              [](qgs::ServerSettings& s) { s.limits.maxConnections = 4; });
             // Keeps every client alive while the next one connects. A client local to the loop
             // would go away on each pass and the bound of 4 would never be reached.
             std::vector<std::unique_ptr<HttpClient>> flood;
             bool refused = false;
             for (int i = 0; i < 12 && !refused; ++i) {
                 flood.push_back(std::make_unique<HttpClient>(small.api()));
                 if (flood.back()->Send(http::verb::get, "/healthcheck").status != 200)
                     refused = true;
             }
             // The flood has to go before the retries, or its own connections would still fill the
             // bound.
             flood.clear();
             // The freed slots are counted as the server sees each close.
             for (int i = 0; i < 200; ++i) {
                 // A new connection for each try, since one that was refused can't show that a
                 // slot has come free. The pauses add up to about 4 seconds at most.
                 HttpClient again(small.api());
                 if (again.Send(http::verb::get, "/healthcheck").status == 200)
                     return std::string(refused ? "refused, then served" : "never refused");
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
             }
             return std::string("never served again");
         },
         "refused, then served"},
    };
    return rules;
}

TEST(AccessRules, EachRuleHoldsAgainstAClientThatTriesIt) {
    AccessWorld world;
    // An empty id would weaken the rows: an acknowledgement without a user_id reads as "" and
    // would then match otherId and pass as "own".
    ASSERT_FALSE(world.ownerId.empty());
    ASSERT_FALSE(world.otherId.empty());
    for (const AccessRule& rule : AccessRules()) {
        world.Reconnect();
        // EXPECT and not ASSERT, so one broken rule is reported by name and the remaining rows
        // still run.
        EXPECT_EQ(rule.observe(world), rule.expected) << rule.rule;
    }
}

}  // namespace
