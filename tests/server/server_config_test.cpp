// Settings and start-up: the command line over the settings file, the
// example configuration, the session secret's sources and its kept file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "server/Secret.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace qgtest;

// Takes the server's settings through the stages of a start: parsing arguments and a settings
// file, resolving the session secret against a data folder, and running a whole server on that
// folder. Parse puts a program name in front of the arguments, because argv begins with one, and
// passes back the parser's result, exit code and output text. A false result means that no start
// should follow, and the code tells help (0) from bad usage (2). QG_SERVER_SECRET belongs to the
// whole process, so the secret test clears it before and after use.
bool Parse(std::vector<const char*> args, qgs::ServerSettings& s, qgs::ServerContent& c, int& code,
           std::string& out) {
    qgs::Logger log(qgs::LogLevel::None);
    args.insert(args.begin(), "quilogrubble-server");
    return qgs::ParseCommandLine(static_cast<int>(args.size()), args.data(), s, c, log, code, out);
}

TEST(ServerConfig, HelpPrintsUsageAndExitsZero) {
    qgs::ServerSettings s;
    qgs::ServerContent c;
    // Starting from -1 makes the later check for 0 prove that the parser wrote the code.
    int code = -1;
    std::string out;
    EXPECT_FALSE(Parse({"--port", "1", "--help"}, s, c, code, out));
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("usage: quilogrubble-server"), std::string::npos);
}

TEST(ServerConfig, CommandLineOverridesTheSettingsFile) {
    // Without QG_ASSETS the path is relative, so the test then depends on the folder it is run
    // from.
    const std::string config =
        std::string(std::getenv("QG_ASSETS") ? std::getenv("QG_ASSETS") : "assets") +
        "/server/server.json";
    qgs::ServerSettings s;
    qgs::ServerContent c = qgs::DefaultContent();
    int code = -1;
    std::string out;
    // --port stands before --config, so the file is named last and still must not replace 9000.
    ASSERT_TRUE(
        Parse({"--port", "9000", "--config", config.c_str(), "--log", "debug"}, s, c, code, out))
        << out;
    EXPECT_EQ(s.port, 9000);
    EXPECT_EQ(s.webPort, 7351);
    EXPECT_EQ(s.host, "127.0.0.1");
    EXPECT_EQ(s.logLevel, qgs::LogLevel::Debug);
    EXPECT_TRUE(s.serverKey.empty()) << "the example configuration must not ship a key";
    EXPECT_FALSE(c.facebook.empty());
    EXPECT_FALSE(c.google.empty());
    EXPECT_FALSE(c.messages.empty());
    EXPECT_FALSE(c.coupons.empty());
    EXPECT_FALSE(c.voteEventFile.empty());
    EXPECT_TRUE(s.sessionSecret.empty()) << "the example configuration must not ship a secret";
}

TEST(ServerConfig, BadUsageExitsTwo) {
    // One list for each kind of failure: a port above 65535, an unknown option, an option without
    // its value, and a file that cannot be opened. The first list spells out its type because the
    // element type is deduced from it; the bare lists then convert.
    for (std::vector<const char*> args : {std::vector<const char*>{"--port", "99999"},
                                          {"--bogus"},
                                          {"--log"},
                                          {"--config", "/nonexistent/server.json"}}) {
        qgs::ServerSettings s;
        qgs::ServerContent c;
        int code = -1;
        std::string out;
        EXPECT_FALSE(Parse(args, s, c, code, out));
        EXPECT_EQ(code, 2) << args[0];
    }
}

TEST(ServerConfig, MalformedTableEntriesAreSkippedWithAWarning) {
    test::TempDir dir;
    // The first message has only an id and the identity only a token, so both are dropped; message
    // 2 is complete. The stream is a temporary, closed at the end of this statement, so the file
    // is fully written before it is loaded.
    std::ofstream(dir / "s.json")
        << R"({"server_key":"k","messages":[{"id":"1"},{"id":"2","type":"misc","text":"t","timestamp":"s"}],
        "test_identities":{"facebook":[{"token":"t"}]}})";
    int warnings = 0;
    qgs::Logger log(qgs::LogLevel::Debug, [&](qgs::LogLevel l, std::string_view) {
        warnings += l == qgs::LogLevel::Warning;
    });
    qgs::ServerSettings s;
    qgs::ServerContent c;
    std::string error;
    // Bad entries do not fail the load: it returns true, with one warning for each of the two
    // dropped entries.
    ASSERT_TRUE(qgs::LoadConfigFile((dir / "s.json").string(), s, c, log, error)) << error;
    EXPECT_EQ(c.messages.size(), 1u);
    EXPECT_TRUE(c.facebook.empty());
    EXPECT_EQ(warnings, 2);
}

TEST(SessionSecret, GeneratedOncePerDataFolderInAnOwnerOnlyFile) {
    test::TempDir dir;
    // A value left in the environment would win over the kept file, as the end of this test shows.
    unsetenv("QG_SERVER_SECRET");
    qgs::Logger log(qgs::LogLevel::None);
    const std::string first = qgs::ResolveSessionSecret("", dir.path().string(), log);
    EXPECT_GE(first.size(), 32u);
    struct stat st {};
    ASSERT_EQ(stat((dir / "session.secret").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    // The second call on the same folder must return the kept secret; a new one would invalidate
    // the tokens already signed.
    EXPECT_EQ(qgs::ResolveSessionSecret("", dir.path().string(), log), first);
    test::TempDir other;
    EXPECT_NE(qgs::ResolveSessionSecret("", other.path().string(), log), first);
    // The folder already holds a secret here, so this shows that a configured one goes before it.
    EXPECT_EQ(qgs::ResolveSessionSecret("from settings", dir.path().string(), log),
              "from settings");
    setenv("QG_SERVER_SECRET", "from the environment", 1);
    EXPECT_EQ(qgs::ResolveSessionSecret("", dir.path().string(), log), "from the environment");
    unsetenv("QG_SERVER_SECRET");
}

TEST(ServerStart, RefusedWithoutAServerKey) {
    // The fixture fills in a key before it calls the tweak, so the key has to be cleared here. The
    // exception leaves the constructor before its thread starts, so nothing is left to join.
    EXPECT_THROW(TestServer(TestContent(), [](qgs::ServerSettings& s) { s.serverKey.clear(); }),
                 std::runtime_error);
}

TEST(ServerStart, AccountsOutliveARestartOnTheSameDataFolder) {
    test::TempDir dir;
    // The fixture's in-memory database and fixed secret would defeat the test: the first would
    // vanish with the server, the second would hide whether a secret was kept. Clearing both makes
    // the data folder the source of each.
    auto tweak = [&](qgs::ServerSettings& s) {
        s.database.clear();
        s.dataDir = dir.path().string();
        s.sessionSecret.clear();
    };
    std::string token;
    {
        // The inner scope destroys this server, thread included, before the second one opens the
        // same folder.
        TestServer server(TestContent(), tweak);
        HttpClient c(server.api());
        token = NewDeviceSession(c, "device-id-0601")["token"];
        ASSERT_EQ(
            c.Send(http::verb::put, "/v2/storage",
                   R"({"objects":[{"collection":"saves","key":"game-data","value":"{\"x\":1}"}]})",
                   Bearer(token))
                .status,
            200);
    }
    // Both servers begin with the same clock value, so the restart uses up none of the token's 60
    // seconds.
    TestServer server(TestContent(), tweak);
    HttpClient c(server.api());
    // Same kept secret: the old token still verifies; the object is still there.
    const Reply account = c.Send(http::verb::get, "/v2/account", "", Bearer(token));
    ASSERT_EQ(account.status, 200);
    // The owner's id comes from the restarted server's own reply, so finding the object ties the
    // kept account to the kept storage.
    const Json ids = {{"object_ids", Json::array({{{"collection", "saves"},
                                                   {"key", "game-data"},
                                                   {"user_id", account.json()["user"]["id"]}}})}};
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/storage", ids.dump(), Bearer(token)).json()["objects"].size(),
        1u);
}

}  // namespace
