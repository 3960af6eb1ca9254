// The listener itself: malformed and oversized requests answered 400 with
// the connection kept where the stream allows it, request log lines that
// never carry a token, /ws upgrades checked before the realtime side sees
// them, and a stop that closes open connections.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

TEST(Http, MalformedJsonIsRefusedAndTheConnectionServesTheNextRequest) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0501")["token"];
    for (const std::string& body : std::vector<std::string>{"{", "[1,2]", "\"text\"", std::string(100, '[') + std::string(100, ']'), "{\"objects\":7}"}) {
        const Reply r = c.Send(http::verb::put, "/v2/storage", body, Bearer(token));
        EXPECT_EQ(r.status, 400) << body;
        EXPECT_EQ(r.json()["code"], 3);
        EXPECT_TRUE(r.json().contains("message"));
        EXPECT_TRUE(r.json().contains("error"));
        EXPECT_TRUE(r.keepAlive);
    }
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 200);
}

TEST(Http, OversizedBodyIsRefusedWithTheConnectionKept) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0502")["token"];
    const Reply big = c.Send(http::verb::put, "/v2/storage", std::string(100 * 1024, ' '), Bearer(token));
    EXPECT_EQ(big.status, 400);
    EXPECT_EQ(big.json()["message"], "Request body too large.");
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 200);
}

TEST(Http, ADeclaredLengthFarPastTheLimitIsRefusedAndClosed) {
    TestServer server;
    HttpClient c(server.api());
    const std::string raw =
        "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 900000000\r\n\r\n{";
    boost::asio::write(c.socket(), boost::asio::buffer(raw));
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    boost::system::error_code ec;
    http::read(c.socket(), buffer, res, ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(res.result_int(), 400);
    EXPECT_TRUE(c.Closed());
    HttpClient fresh(server.api());
    EXPECT_EQ(fresh.Send(http::verb::get, "/healthcheck").status, 200);
}

TEST(Http, GarbageIsAnsweredWith400) {
    TestServer server;
    HttpClient c(server.api());
    boost::asio::write(c.socket(), boost::asio::buffer(std::string("\x16\x03\x01 not http at all\r\n\r\n")));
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
    EXPECT_EQ(c.Send(http::verb::get, "/v2/friend?limit=%G1", "", Bearer(token)).status, 400);
}

TEST(Http, EachRequestLogsADebugLineWithoutTokenOrKey) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0504");
    const std::string token = s["token"];
    c.Send(http::verb::get, "/v2/account", "", Bearer(token));
    c.Send(http::verb::get, "/v2/rpc/ping_server?payload=x&token=" + token, "", Bearer(token));
    EXPECT_TRUE(server.Logged("api GET /v2/account 200"));
    EXPECT_TRUE(server.Logged("api POST /v2/account/authenticate/device 200"));
    for (const auto& [level, line] : server.lines()) {
        EXPECT_EQ(line.find(token.substr(token.rfind('.') + 1)), std::string::npos) << line;
        EXPECT_EQ(line.find(kServerKey), std::string::npos) << line;
        EXPECT_LT(level, qgs::LogLevel::Warning) << line;
    }
}

TEST(Http, SocketUpgradeNeedsAValidToken) {
    TestServer server;
    HttpClient c(server.api());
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

TEST(Http, StopClosesOpenConnections) {
    auto server = std::make_unique<TestServer>();
    HttpClient c(server->api());
    ASSERT_EQ(c.Send(http::verb::get, "/healthcheck").status, 200);
    server.reset();
    EXPECT_TRUE(c.Closed());
}

}  // namespace
