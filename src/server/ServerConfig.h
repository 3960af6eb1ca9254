// What the server is told at start: listener and limits (ServerSettings) and
// the tables it serves (ServerContent: the social sign-in stand-ins' test
// identities, inbox messages, coupon and promo codes, leaderboards, the vote
// event file). Both come from one JSON settings file, then the command line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/Json.h"
#include "server/Logger.h"
#include "server/realtime/RealtimeServer.h"

namespace qgs {

struct ServerLimits {
    std::size_t maxBodyBytes = 1 << 20;  // larger bodies are refused with 400
    std::size_t maxHeaderBytes = 16 << 10;
    std::size_t maxStorageValueBytes = 256 << 10;
    std::size_t maxObjectsPerRequest = 100;
    std::size_t maxIdsPerRequest = 100;
    std::size_t maxConnections = 1024;
    int idleTimeoutSeconds = 60;
};

struct ServerSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7350;     // the client API and /ws
    std::uint16_t webPort = 7351;  // the game's small web services
    std::string dataDir = "server-data";
    std::string database;       // empty: <dataDir>/quilogrubble.db; ":memory:" keeps nothing
    std::string serverKey;      // HTTP Basic user on authenticate calls; required
    std::string sessionSecret;  // empty: QG_SERVER_SECRET, else a generated per-folder secret
    std::int64_t tokenExpirySeconds = 7200;
    std::int64_t refreshExpirySeconds = 30 * 24 * 3600;
    LogLevel logLevel = LogLevel::Info;
    ServerLimits limits;
    RealtimeSettings realtime;
};

struct TestIdentity {
    std::string token;                 // what the sign-in stand-in hands the game
    std::string id;                    // the provider's user id
    std::string name;                  // first name (Facebook) or user name (Google)
    std::vector<std::string> friends;  // Facebook ids, imported as friends
};

struct CodeRule {
    std::int64_t maxClaims = 0;  // coupons: claims in all; 0 = no bound
    Json reward;                 // echoed with "success" when present
};

struct LeaderboardRule {
    std::string id;  // exact id, or a prefix when it ends in '*'
    bool sortDesc = true;
    std::string op = "best";  // best, set, incr, decr
};

struct ServerContent {
    std::vector<TestIdentity> facebook;
    std::vector<TestIdentity> google;
    Json messages = Json::array();            // [{"id","type","text","timestamp"}]
    std::map<std::string, CodeRule> coupons;  // upper-case code
    std::map<std::string, CodeRule> promos;   // upper-case code; one claim per player
    std::vector<LeaderboardRule> leaderboards;
    std::string voteEventFile;  // its text; empty: none published
};

ServerContent DefaultContent();

// Reads the settings file into both; relative file names inside it are taken
// from the file's folder. Returns false with `error` set when the file is
// missing or malformed; bad table entries are skipped with a warning.
bool LoadConfigFile(const std::string& path, ServerSettings& settings, ServerContent& content,
                    Logger& log, std::string& error);

// The command line over the settings (a --config file is read first). True
// to go on; false to exit with `exitCode` (0 after --help, 2 on bad usage),
// printing `out`.
bool ParseCommandLine(int argc, const char* const* argv, ServerSettings& settings,
                      ServerContent& content, Logger& log, int& exitCode, std::string& out);

extern const char* const kServerUsage;

}  // namespace qgs
