/*
 * Runs the Nakama client against a small HTTP server on the loopback address and checks both
 * directions: the request it sends and what it makes of the reply. A test chooses the reply, the
 * client connects to the fake's port, and the answer comes back through a promise on which the
 * test waits. What the fake saw is shared with the test and read after the answer has arrived.
 * Session tokens are made here from JSON claims, and the token reader and the Base64 functions are
 * also tested directly.
 */
#include "platform/gameserver/NakamaClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "platform/gameserver/Base64.h"
#include "platform/gameserver/LoopbackFake.h"
#include "platform/gameserver/SessionToken.h"

namespace {

namespace http = boost::beast::http;
using platform::AuthMethod;
using platform::AuthRequest;
using platform::AuthResult;
using platform::GameServerOptions;
using platform::NakamaClient;
using testfake::LoopbackFake;
using testfake::tcp;

// Turns standard Base64 into the URL form tokens use: no '=' at the end, '-' for '+' and '_' for
// '/'.
std::string unpadded(std::string text) {
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

// Builds header.payload.signature, with only the payload taken from `claims`. The last part is the
// same for all tokens, so these tests also rely on the client not checking it.
std::string tokenFor(const nlohmann::json& claims) {
    return unpadded(platform::base64Encode(R"({"alg":"HS256","typ":"JWT"})")) + "." +
           unpadded(platform::base64Encode(claims.dump())) + ".c2lnbmF0dXJl";
}

// What the fake saw of the last request.
struct Seen {
    std::string method, target, authorization, body;
};

// Answers every request with `status` and `body`, and notes the request.
LoopbackFake::Serve answering(int status, std::string body, std::shared_ptr<Seen> seen) {
    // Captures by value, because the fake runs this on a connection's thread after the call has
    // returned. The shared pointer keeps the notes alive for both sides.
    return [status, body, seen](tcp::socket& socket) {
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request);
        seen->method = std::string(request.method_string());
        seen->target = std::string(request.target());
        seen->authorization = std::string(request[http::field::authorization]);
        seen->body = request.body();
        // 11 is Beast's way to write HTTP/1.1.
        http::response<http::string_body> response(static_cast<http::status>(status), 11);
        response.set(http::field::content_type, "application/json");
        response.body() = body;
        // Sets Content-Length. The fake keeps the socket open until it goes away, so without a
        // length the client would wait for the end of the body.
        response.prepare_payload();
        http::write(socket, response);
    };
}

GameServerOptions optionsFor(int port, int timeoutMs = 3000) {
    GameServerOptions options;
    options.serverKey = "testserverkey";
    options.host = "127.0.0.1";
    options.port = port;
    options.requestTimeout = std::chrono::milliseconds(timeoutMs);
    return options;
}

// Turns the callback into a blocking call. The answer may already be set when get_future() is
// called; the promise keeps it until then. The promise is a local, so this must not return before
// the callback has run.
AuthResult logIn(NakamaClient& client, AuthRequest request) {
    std::promise<AuthResult> answer;
    client.authenticate(request, [&](AuthResult result) { answer.set_value(std::move(result)); });
    auto future = answer.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

AuthRequest device(std::string id) {
    AuthRequest r;
    r.method = AuthMethod::Device;
    r.credential = std::move(id);
    return r;
}

TEST(NakamaClientTest, DeviceLogInSendsTheKeyAndReadsTheSessionFromTheToken) {
    // The expiry is in Unix seconds and larger than a signed 32-bit number holds, so a narrowed
    // value would show below.
    const std::string token = tokenFor({{"uid", "u-1"}, {"usn", "cook"}, {"exp", 4102444800}});
    auto seen = std::make_shared<Seen>();
    LoopbackFake fake(
        answering(200, nlohmann::json{{"token", token}, {"created", true}}.dump(), seen));
    NakamaClient client(optionsFor(fake.port()));
    AuthRequest request = device("device-42");
    request.username = "a cook";
    AuthResult result = logIn(client, request);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.session.userId, "u-1");
    EXPECT_EQ(result.session.username, "cook");
    EXPECT_EQ(result.session.expiresAt, 4102444800);
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->target, "/v2/account/authenticate/device?create=true&username=a%20cook");
    // Basic authorization is the Base64 of user:password; the server key is the user and the
    // password is empty, hence the colon at the end.
    EXPECT_EQ(seen->authorization, "Basic " + platform::base64Encode("testserverkey:"));
    EXPECT_EQ(nlohmann::json::parse(seen->body), (nlohmann::json{{"id", "device-42"}}));
}

TEST(NakamaClientTest, FacebookLogInAsksForTheFriendsImport) {
    const std::string token = tokenFor({{"uid", "u-2"}, {"usn", "fb"}, {"exp", 4102444800}});
    auto seen = std::make_shared<Seen>();
    LoopbackFake fake(answering(200, nlohmann::json{{"token", token}}.dump(), seen));
    NakamaClient client(optionsFor(fake.port()));
    AuthRequest request;
    request.method = AuthMethod::Facebook;
    request.credential = "fb-token";
    request.importFriends = true;
    ASSERT_TRUE(logIn(client, request).ok);
    // The friends import appears as sync=true, and no user name was set, so none is in the query.
    EXPECT_EQ(seen->target, "/v2/account/authenticate/facebook?create=true&sync=true");
    EXPECT_EQ(nlohmann::json::parse(seen->body), (nlohmann::json{{"token", "fb-token"}}));
}

// Every way a reply can go wrong ends in one clear error, never a crash.
struct BadReply {
    const char* name;
    LoopbackFake::Serve serve;
    int timeoutMs;
    // Only the start is compared, so the client may add detail after it.
    std::string errorStart;
};

TEST(NakamaClientTest, BadRepliesEndInAClearError) {
    auto seen = std::make_shared<Seen>();
    const std::vector<BadReply> cases = {
        {"refused by the server",
         answering(401, R"({"code":16,"message":"Server key invalid"})", seen), 3000,
         "Server key invalid"},
        {"HTTP error without a message", answering(500, "oops", seen), 3000, "HTTP 500"},
        {"a reply that is not JSON", answering(200, "<html>", seen), 3000, "bad reply"},
        {"a token that is no session token", answering(200, R"({"token":"abc"})", seen), 3000,
         "bad reply"},
        {"garbage instead of HTTP",
         [](tcp::socket& socket) {
             boost::asio::write(socket,
                                boost::asio::buffer(std::string("\x01\x02 not http\r\n\r\n")));
         },
         3000, "bad reply"},
        {"a server that never answers",
         [](tcp::socket& socket) {
             // Reads the request and says nothing until the client hangs up.
             char bytes[512];
             // With an error code the read reports the client's hang-up instead of throwing, which
             // ends the loop.
             boost::system::error_code ec;
             while (!ec)
                 socket.read_some(boost::asio::buffer(bytes), ec);
         },
         200, "timed out"},
    };
    for (const auto& c : cases) {
        LoopbackFake fake(c.serve);
        NakamaClient client(optionsFor(fake.port(), c.timeoutMs));
        const auto start = std::chrono::steady_clock::now();
        AuthResult result = logIn(client, device("d"));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.error.rfind(c.errorStart, 0), 0u) << c.name << ": " << result.error;
        // The rows other than the silent server allow 3000 ms, so staying below it shows the reply
        // itself ended them and not the time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
    }
}

TEST(NakamaClientTest, NoServerOnThePortIsUnreachable) {
    int port;
    {
        // Borrows a free port and gives it back at the closing brace, which leaves a port number
        // this test no longer listens on.
        LoopbackFake fake([](tcp::socket&) {});
        port = fake.port();
    }
    NakamaClient client(optionsFor(port));
    AuthResult result = logIn(client, device("d"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("unreachable", 0), 0u) << result.error;
}

TEST(NakamaClientTest, RemoteCallSendsThePayloadAsOneJsonTextWithTheBearerToken) {
    auto seen = std::make_shared<Seen>();
    LoopbackFake fake(answering(200, R"({"id":"fetch_messages","payload":"[]"})", seen));
    NakamaClient client(optionsFor(fake.port()));
    platform::GameSession session{"tok.en.x", "u-1", "cook", 0};
    std::promise<platform::RpcResult> answer;
    client.rpc(session, "fetch_messages", "messages",
               [&](platform::RpcResult r) { answer.set_value(std::move(r)); });
    auto result = answer.get_future().get();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.payload, "[]");
    EXPECT_EQ(seen->target, "/v2/rpc/fetch_messages");
    EXPECT_EQ(seen->authorization, "Bearer tok.en.x");
    // The payload goes out as a JSON text, quotes included; the reply's "payload" text comes back
    // without its quotes, as [].
    EXPECT_EQ(seen->body, R"("messages")");
}

TEST(NakamaClientTest, LeaderboardListReadsRecordsAndOwnerRecords) {
    auto seen = std::make_shared<Seen>();
    // Scores come as text or as plain numbers, and both must read: "90" gives 90, 12 gives 12. The
    // second record has no user name and is still taken.
    LoopbackFake fake(answering(
        200,
        R"({"records":[{"leaderboard_id":"1p-followers","owner_id":"a","username":"ann","score":"90","subscore":"1","rank":"1"}],
            "owner_records":[{"leaderboard_id":"1p-followers","owner_id":"b","score":12,"rank":"7"}]})",
        seen));
    NakamaClient client(optionsFor(fake.port()));
    std::promise<platform::LeaderboardListResult> answer;
    client.listLeaderboardRecords({"t", "b", "bob", 0}, "1p-followers", {"b"}, 10,
                                  [&](platform::LeaderboardListResult r) { answer.set_value(r); });
    auto result = answer.get_future().get();
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].score, 90);
    EXPECT_EQ(result.records[0].username, "ann");
    ASSERT_EQ(result.ownerRecords.size(), 1u);
    EXPECT_EQ(result.ownerRecords[0].score, 12);
    EXPECT_EQ(result.ownerRecords[0].rank, 7);
    EXPECT_EQ(seen->target, "/v2/leaderboard/1p-followers?limit=10&owner_ids=b&");
}

TEST(NakamaClientTest, CallsWithoutASessionAreRefusedWithoutAConnection) {
    auto seen = std::make_shared<Seen>();
    // Its reply is never used: the fake is there to count connections.
    LoopbackFake fake(answering(200, "{}", seen));
    NakamaClient client(optionsFor(fake.port()));
    std::promise<platform::CallResult> answer;
    client.updateDisplayName({}, "name", [&](platform::CallResult r) { answer.set_value(r); });
    auto result = answer.get_future().get();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "invalid session");
    EXPECT_EQ(fake.connections(), 0);
}

struct TokenCase {
    const char* name;
    std::string token;
    bool readable;
};

TEST(SessionTokenTest, ReadsOnlyWellFormedTokens) {
    // A token reads when it has three parts and a Base64 JSON payload with a user id and a numeric
    // expiry; the user name may be missing.
    const std::vector<TokenCase> cases = {
        {"well formed", tokenFor({{"uid", "u"}, {"usn", "n"}, {"exp", 2000000000}}), true},
        {"no user name", tokenFor({{"uid", "u"}, {"exp", 2000000000}}), true},
        {"no user id", tokenFor({{"usn", "n"}, {"exp", 2000000000}}), false},
        {"no expiry", tokenFor({{"uid", "u"}}), false},
        {"expiry as text", tokenFor({{"uid", "u"}, {"exp", "soon"}}), false},
        {"two parts", "abc.def", false},
        {"four parts", "a.b.c.d", false},
        {"payload not base64", "abc.!!!.def", false},
        {"payload not JSON", "abc." + unpadded(platform::base64Encode("not json")) + ".def", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::readSessionToken(c.token).has_value(), c.readable) << c.name;
}

TEST(SessionTokenTest, RestoreRefusesAnExpiredTokenWithoutACall) {
    NakamaClient client(optionsFor(1));
    // One minute ahead is live, one second past is refused.
    const auto now = platform::unixNow();
    auto live = client.restoreSession(tokenFor({{"uid", "u"}, {"usn", "n"}, {"exp", now + 60}}));
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(live->username, "n");
    EXPECT_FALSE(client.restoreSession(tokenFor({{"uid", "u"}, {"exp", now - 1}})).has_value());
}

TEST(Base64Test, RoundTripsEveryLengthAndRefusesStrangers) {
    std::string bytes;
    // Lengths 0 to 7 cover every remainder by 3, so each kind of padding. Bytes from 0xF0 up are
    // negative where char is signed, which a table lookup must allow for.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(platform::base64Decode(platform::base64Encode(bytes)), bytes);
        bytes += static_cast<char>(0xF0 + i);
    }
    // Seven bytes leave one over after two groups of three, hence two '='; the next line shows
    // they may be missing when decoding.
    EXPECT_EQ(platform::base64Encode("{\"a\":1}"), "eyJhIjoxfQ==");
    EXPECT_EQ(platform::base64Decode("eyJhIjoxfQ"), "{\"a\":1}");
    EXPECT_FALSE(platform::base64Decode("ab$d").has_value());
    // The fifth character carries six bits, too few for a byte.
    EXPECT_FALSE(platform::base64Decode("abcde").has_value());
}

}  // namespace
