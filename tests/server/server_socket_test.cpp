// The whole process's socket path: a session token from the HTTP side opens
// /ws, the realtime side answers as that user, and two players signed in
// over HTTP matchmake with the game's query.
#include <gtest/gtest.h>

#include "server/realtime/RealtimeServer.h"
#include "server/realtime_harness.h"
#include "server_fixture.h"

namespace {

using namespace qgtest;

// The HTTP client and the socket clients use the same server address, and the session token links
// them: an HTTP sign-in yields it and Connect presents it. The first test checks that a genuine
// token opens the socket and an altered one does not. The second queues two sockets for a match
// and checks that each player appears under the name given at sign-in.
TEST(Socket, ASessionTokenOpensTheSocketAndAForgedOneDoesNot) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0701")["token"];
    qgs::test::WsClient ws;
    ASSERT_TRUE(ws.Connect(server.api(), token));
    const auto pong = ws.Request({{"ping", Json::object()}});
    ASSERT_TRUE(pong);
    EXPECT_TRUE(pong->contains("pong"));

    qgs::test::WsClient forged;
    // Only the last two characters are replaced, so the length and the beginning of the token are
    // still right.
    EXPECT_FALSE(forged.Connect(server.api(), token.substr(0, token.size() - 2) + "xx"));
}

TEST(Socket, TwoSignedInPlayersAreMatchedAsThemselves) {
    TestServer server;
    HttpClient c(server.api());
    const std::string a = NewDeviceSession(c, "device-id-0702", "alpha")["token"];
    const std::string b = NewDeviceSession(c, "device-id-0703", "bravo")["token"];
    qgs::test::WsClient wa, wb;
    ASSERT_TRUE(wa.Connect(server.api(), a));
    ASSERT_TRUE(wb.Connect(server.api(), b));
    // One request serves both players: the properties it gives satisfy its own query, so each fits
    // the other. With minimum and maximum both 2, the pair is a full match.
    const Json add = {
        {"matchmaker_add",
         {{"query", "+properties.kingdom:2 +properties.version-long:1.0.17-135"},
          {"min_count", 2},
          {"max_count", 2},
          {"string_properties", {{"kingdom", "2"}, {"version-long", "1.0.17-135"}}}}}};
    ASSERT_TRUE(wa.Request(add));
    ASSERT_TRUE(wb.Request(add));
    // The match arrives as a message of its own, apart from the reply to matchmaker_add, so it is
    // waited for.
    const auto matched = wa.Next("matchmaker_matched", std::chrono::seconds(5));
    ASSERT_TRUE(matched);
    std::vector<std::string> names;
    for (const auto& u : (*matched)["matchmaker_matched"]["users"])
        names.push_back(u["presence"]["username"]);
    // The order of users in the message is not part of what is checked, so the names are sorted
    // before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo"}));
}

}  // namespace
