// Remote procedures: the heartbeat's "ping_server", the inbox's
// "fetch_messages", unknown ids and payloads that are not JSON strings.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using namespace qgtest;

// Each test signs in by device and posts to a procedure's path with the session token. The reply's
// payload is JSON packed inside a JSON string, so it is parsed a second time before it is
// compared. Refusals are told apart by status: 404 for an unknown procedure, 400 for a payload of
// the wrong kind, 401 without a valid session.
TEST(Rpc, PingServerAnswersAlive) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0301")["token"];
    // No body, an empty JSON string and a string holding an empty object must all get the same
    // answer.
    for (const std::string body : {"", "\"\"", "\"{}\""}) {
        const Reply r = c.Send(http::verb::post, "/v2/rpc/ping_server", body, Bearer(token));
        ASSERT_EQ(r.status, 200) << body;
        EXPECT_EQ(r.json()["id"], "ping_server");
        EXPECT_EQ(Json::parse(r.json()["payload"].get<std::string>()), Json({{"alive", true}}));
    }
}

TEST(Rpc, FetchMessagesAnswersTheConfiguredInboxAsAnArrayOfTextObjects) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0302")["token"];
    const Reply r =
        c.Send(http::verb::post, "/v2/rpc/fetch_messages", "\"messages\"", Bearer(token));
    ASSERT_EQ(r.status, 200);
    const Json messages = Json::parse(r.json()["payload"].get<std::string>());
    ASSERT_TRUE(messages.is_array());
    ASSERT_EQ(messages.size(), 2u);
    // Comparing the whole object also catches a missing or extra field, and requires id and
    // timestamp to be strings.
    EXPECT_EQ(
        messages[0],
        Json({{"id", "2"}, {"type", "saucesale"}, {"text", "Half price"}, {"timestamp", "t2"}}));
}

TEST(Rpc, UnknownIdsBadPayloadsAndMissingSessionsAreRefused) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0303")["token"];
    EXPECT_EQ(c.Send(http::verb::post, "/v2/rpc/grant_diamonds", "\"\"", Bearer(token)).status,
              404);
    // This body is valid JSON, but an object where the payload must be a JSON string.
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/rpc/ping_server", "{\"not\":\"a string\"}", Bearer(token))
            .status,
        400);
    EXPECT_EQ(c.Send(http::verb::post, "/v2/rpc/ping_server", "\"\"").status, 401);
    // The inbox answers only a session.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/rpc/fetch_messages", "\"messages\"").status, 401);
    // A single added character must be enough to make a real token invalid.
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/rpc/fetch_messages", "\"messages\"", Bearer(token + "x"))
            .status,
        401);
    // What KeyHeader() sends does not stand in for a session, so the answer is still 401.
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/rpc/fetch_messages", "\"messages\"", KeyHeader()).status,
        401);
}

}  // namespace
