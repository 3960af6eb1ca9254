// The listener itself: malformed and oversized requests answered 400 with
// the connection kept where the stream allows it, request log lines that
// never carry a token, /ws upgrades checked before the realtime side sees
// them, and a stop that closes open connections.
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>

#include "server/HttpTypes.h"
#include "server_fixture.h"

namespace {

using namespace qgtest;

// Sends valid, broken and oversized requests over real sockets and checks both the answer and what
// becomes of the connection. Send covers requests the library can build; for odd framing a test
// writes raw bytes to the client's socket and reads the reply through its own buffer, so it does
// not go back to Send on that client. Tests that need a server start their own, so limits and log
// lines are not shared. /healthcheck needs no token and serves as the sign that a server still
// answers.
TEST(Http, MalformedJsonIsRefusedAndTheConnectionServesTheNextRequest) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0501")["token"];
    // Covers a cut-off object, two wrong root types, balanced arrays nested 100 deep, and a proper
    // object whose "objects" is a number.
    for (const std::string& body : std::vector<std::string>{
             "{", "[1,2]", "\"text\"", std::string(100, '[') + std::string(100, ']'),
             "{\"objects\":7}"}) {
        const Reply r = c.Send(http::verb::put, "/v2/storage", body, Bearer(token));
        EXPECT_EQ(r.status, 400) << body;
        EXPECT_EQ(r.json()["code"], 3);
        EXPECT_TRUE(r.json().contains("message"));
        EXPECT_TRUE(r.json().contains("error"));
        EXPECT_TRUE(r.keepAlive);
    }
    // Goes over the same socket as the five refusals, so it also proves that none of them left
    // unread bytes behind.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 200);
}

TEST(Http, OversizedBodyIsRefusedWithTheConnectionKept) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0502")["token"];
    // The second round matters: if the first body were left unread, its spaces would be taken for
    // the start of the next request.
    for (int i = 0; i < 2; ++i) {
        // 100 * 1024 is 102400 bytes, over the fixture's body limit of 65536.
        const Reply big =
            c.Send(http::verb::put, "/v2/storage", std::string(100 * 1024, ' '), Bearer(token));
        EXPECT_EQ(big.status, 400);
        EXPECT_EQ(big.json()["message"], "Request body too large.");
        EXPECT_TRUE(big.keepAlive);
    }
    // Just under the bound is read and handled as usual.
    const std::string near = R"({"objects":[{"collection":"saves","key":"k","value":"{}"}]})" +
                             std::string(60 * 1024, ' ');
    // The padding is 61440 bytes and the JSON adds fewer than a hundred, so the total stays below
    // 65536. Trailing spaces are valid JSON, and the stored value is only two characters, far from
    // its own limit.
    EXPECT_EQ(c.Send(http::verb::put, "/v2/storage", near, Bearer(token)).status, 200);
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 200);
}

TEST(Http, ADeclaredLengthFarPastTheLimitIsRefusedAndClosed) {
    TestServer server;
    HttpClient c(server.api());
    const std::string raw =
        "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "900000000\r\n\r\n{";
    // Announces 900 million bytes and sends one. The answer has to come from the header alone,
    // since waiting for the rest would never end.
    boost::asio::write(c.socket(), boost::asio::buffer(raw));
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    boost::system::error_code ec;
    http::read(c.socket(), buffer, res, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(res.result_int(), 400);
    // Whatever followed on this connection would still count as body, so it cannot carry another
    // request.
    EXPECT_TRUE(c.Closed());
    HttpClient fresh(server.api());
    EXPECT_EQ(fresh.Send(http::verb::get, "/healthcheck").status, 200);
}

TEST(Http, AClientWaitingForContinueGetsItAndThenItsAnswer) {
    TestServer server;
    HttpClient c(server.web());
    const std::string raw =
        "POST /zuzuDevavi/getScore HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\n"
        "Expect: 100-continue\r\nContent-Length: 8\r\n\r\n";
    // Sends the header only; the body waits for the server's go-ahead, as the Expect field asks.
    boost::asio::write(c.socket(), boost::asio::buffer(raw));
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> interim;
    boost::system::error_code ec;
    // A 100 response has no body, so this read ends with its header. The same buffer serves the
    // next read and keeps any bytes that arrived early.
    http::read(c.socket(), buffer, interim, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(interim.result_int(), 100);
    // Exactly the 8 bytes that Content-Length announced.
    boost::asio::write(c.socket(), boost::asio::buffer(std::string("teamid=4")));
    http::response<http::string_body> res;
    http::read(c.socket(), buffer, res, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(res.result_int(), 200);
    EXPECT_EQ(res.body(), "0;0");
}

TEST(Http, OversizedChunkedOrContinueBodiesAreRefusedAndClosed) {
    TestServer server;
    // Chunk sizes are hexadecimal: 20000 is 131072 bytes, twice the limit, and no closing chunk
    // follows. The second case declares 100000 bytes and sends none, so it must get the final 400
    // in place of a 100.
    for (const std::string& head :
         {std::string("Transfer-Encoding: chunked\r\n\r\n20000\r\n") + std::string(0x20000, 'x') +
              "\r\n",
          std::string("Expect: 100-continue\r\nContent-Length: 100000\r\n\r\n")}) {
        HttpClient c(server.api());
        const std::string raw =
            "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + head;
        boost::asio::write(c.socket(), boost::asio::buffer(raw));
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> res;
        boost::system::error_code ec;
        http::read(c.socket(), buffer, res, ec);
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_EQ(res.result_int(), 400);
        EXPECT_TRUE(c.Closed());
    }
}

TEST(Http, GarbageIsAnsweredWith400) {
    TestServer server;
    HttpClient c(server.api());
    // The leading control bytes cannot begin a request line, and the blank line ends the header,
    // so the parser has no reason to wait for more.
    boost::asio::write(c.socket(),
                       boost::asio::buffer(std::string("\x16\x03\x01 not http at all\r\n\r\n")));
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    boost::system::error_code ec;
    http::read(c.socket(), buffer, res, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(res.result_int(), 400);
}

TEST(Http, UnknownPathsAndQueriesWithBadEscapes) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0503")["token"];
    EXPECT_EQ(c.Send(http::verb::get, "/v2/nothing", "", Bearer(token)).status, 404);
    // G is not a hexadecimal digit, so the escape cannot be decoded; the answer is 400, not the
    // 404 of an unknown path.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/friend?limit=%G1", "", Bearer(token)).status, 400);
}

TEST(Http, BytesThatAreNotUtf8AreRefusedAndTheServerKeepsServing) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0505")["token"];
    // Echoed into an error reply, such bytes once made the JSON writer throw
    // out of the request handler and stop the whole server.
    for (const char* target : {"/v2/user?ids=%FF", "/v2/user?usernames=%C3%28",
                               "/v2/leaderboard/kingdom-%ED%A0%80", "/v2/storage/%C0%AF"}) {
        // FF occurs nowhere in UTF-8, C3 28 lacks its continuation byte, ED A0 80 encodes a
        // surrogate, and C0 AF is an overlong slash. Queries and paths are both covered.
        const Reply r = c.Send(http::verb::get, target, "", Bearer(token));
        EXPECT_EQ(r.status, 400) << target;
    }
    // E2 82 is a three-byte character cut short. The key and the body are in order, so the name is
    // the only reason for a refusal.
    const Reply named = c.Send(http::verb::post, "/v2/account/authenticate/device?username=%E2%82",
                               R"({"id":"device-id-0506"})", KeyHeader());
    EXPECT_EQ(named.status, 400);
    // The counterpart: properly encoded accented letters pass, so the check is on validity and not
    // on plain ASCII.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/user?usernames=%C3%A9t%C3%A9", "", Bearer(token)).status,
              200);
    HttpClient fresh(server.api());
    EXPECT_EQ(fresh.Send(http::verb::get, "/healthcheck").status, 200);
}

TEST(Http, QueryDecodingKeepsRepeatsAndRefusesBadEscapesAndBytes) {
    struct Case {
        const char* query;
        bool ok;
    };
    // A lone % and %4 are incomplete escapes; C3 is an unfinished character, C0 80 an overlong
    // zero, ED A0 80 a surrogate, and F4 90 80 80 is U+110000, one past the last code point. The
    // two-byte and four-byte characters are valid.
    for (const Case& t : {Case{"a=1&a=2&b=x+y%26z", true}, Case{"a=%", false}, Case{"a=%4", false},
                          Case{"a=%C3%A9", true}, Case{"a=%C3", false}, Case{"a=%C0%80", false},
                          Case{"a=%ED%A0%80", false}, Case{"a=%F4%90%80%80", false},
                          Case{"a=%F0%9F%8D%94", true}}) {
        EXPECT_EQ(qgs::QueryParams::Parse(t.query).has_value(), t.ok) << t.query;
    }
    const auto q = qgs::QueryParams::Parse("a=1&a=2&b=x+y%26z");
    EXPECT_EQ(q->All("a"), (std::vector<std::string>{"1", "2"}));
    // The split on & comes before decoding, so the %26 ends up inside the value instead of
    // starting a new pair, and + becomes a space.
    EXPECT_EQ(q->Get("b"), "x y&z");
}

TEST(Http, EachRequestLogsADebugLineWithoutTokenOrKey) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0504");
    const std::string token = s["token"];
    c.Send(http::verb::get, "/v2/account", "", Bearer(token));
    // Puts the token in the query string as well as the header, since a log line that copied the
    // whole target would give it away.
    c.Send(http::verb::get, "/v2/rpc/ping_server?payload=x&token=" + token, "", Bearer(token));
    EXPECT_TRUE(server.Logged("api GET /v2/account 200"));
    EXPECT_TRUE(server.Logged("api POST /v2/account/authenticate/device 200"));
    for (const auto& [level, line] : server.lines()) {
        // Looks for the part after the last dot, so a line that held only the tail of the token
        // would fail too. With no dot, rfind gives npos, adding 1 wraps to 0, and the whole token
        // is searched for.
        EXPECT_EQ(line.find(token.substr(token.rfind('.') + 1)), std::string::npos) << line;
        EXPECT_EQ(line.find(kServerKey), std::string::npos) << line;
        // Covers the start-up lines as well: neither starting nor ordinary traffic may log a
        // warning.
        EXPECT_LT(level, qgs::LogLevel::Warning) << line;
    }
}

TEST(Http, SocketUpgradeNeedsAValidToken) {
    TestServer server;
    HttpClient c(server.api());
    // The upgrade headers below are complete, so the token is the one thing wrong. The refusal
    // arrives as a plain HTTP reply, before any switch of protocol.
    http::request<http::string_body> req{http::verb::get, "/ws?token=forged&format=json", 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::upgrade, "websocket");
    req.set(http::field::connection, "Upgrade");
    req.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    req.set(http::field::sec_websocket_version, "13");
    const Reply r = c.SendRaw(req);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.json()["code"], 16);
}

TEST(Http, ConnectionsPastTheBoundAreClosedAndTheOthersServed) {
    TestServer server(TestContent(), [](qgs::ServerSettings& s) { s.limits.maxConnections = 2; });
    HttpClient a(server.api()), b(server.api());
    // An answer proves that the server has accepted the connection. A successful connect alone may
    // only mean that the system has queued it, and the third client could then be counted too
    // early.
    ASSERT_EQ(a.Send(http::verb::get, "/healthcheck").status, 200);
    ASSERT_EQ(b.Send(http::verb::get, "/healthcheck").status, 200);
    HttpClient third(server.api());
    // The connect itself succeeds; the refusal shows as a close without any response.
    EXPECT_TRUE(third.Closed());
    EXPECT_TRUE(server.Logged("api refused a connection: too many open"));
    EXPECT_EQ(a.Send(http::verb::get, "/healthcheck").status, 200);
}

TEST(Http, StopClosesOpenConnections) {
    auto server = std::make_unique<TestServer>();
    HttpClient c(server->api());
    // Makes sure that the server holds this connection before it is told to stop.
    ASSERT_EQ(c.Send(http::verb::get, "/healthcheck").status, 200);
    // The destructor returns only after the server's thread has ended, while the client is still
    // alive to see the close.
    server.reset();
    EXPECT_TRUE(c.Closed());
}

}  // namespace
