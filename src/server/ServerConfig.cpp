/*
 * Fills the settings and content structures from a JSON file and from command-line options.
 * ParseCommandLine looks for help first, then runs LoadConfigFile for each --config, then applies
 * the other options on top. LoadConfigFile reads single settings under one exception handler and
 * afterwards the tables, which small readers turn into typed lists and maps. A key that is absent
 * leaves the present value alone, so defaults, files and options can be layered in that order.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qgs {

// Printed alone for --help and after the reason for a usage error. The ports, address and folder
// rules named here are plain text, so they have to be edited along with the defaults in
// ServerSettings.
const char* const kServerUsage =
    "usage: quilogrubble-server [--config FILE] [--data-dir DIR] [--database FILE|:memory:]\n"
    "                          [--host ADDRESS] [--port N] [--web-port N]\n"
    "                          [--log debug|info|warning|error|none] [--help]\n"
    "\n"
    "Serves the game's accounts, storage, leaderboards, RPCs and realtime matches\n"
    "on --port (default 7350) and its web services on --web-port (default 7351),\n"
    "on 127.0.0.1 unless --host says otherwise. The server key comes from the\n"
    "settings file (\"server_key\") or QG_SERVER_KEY; the session secret from the\n"
    "settings file (\"session_secret\") or QG_SERVER_SECRET, else a random one is\n"
    "made once and kept in <data-dir>/session.secret (mode 0600).\n";

namespace {

// Works byte by byte, for the C locale's letters unless the locale is changed. The cast to
// unsigned char is needed because toupper is undefined for negative char values.
std::string UpperCode(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be one decimal number from 0 to 65535. For "80x" parsing stops at the x,
// short of the end, and the port is refused; empty text and "-1" fail in from_chars. On failure
// out keeps its old value.
bool ToPort(std::string_view text, std::uint16_t& out) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v > 65535) return false;
    out = static_cast<std::uint16_t>(v);
    return true;
}

// Anything but an array gives an empty list. An entry needs a non-empty text token and id, or it
// is skipped with a warning that names the provider but not the entry's contents.
std::vector<TestIdentity> ReadIdentities(const Json& list, const char* kind, Logger& log) {
    std::vector<TestIdentity> out;
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        // value() with a null default makes a missing member and one of the wrong type fail the
        // same is_string test. Only after that may the const lookups with [] run, since those need
        // the key to exist.
        if (!e.is_object() || !e.value("token", Json()).is_string() ||
            !e.value("id", Json()).is_string() || e["token"].get<std::string>().empty() ||
            e["id"].get<std::string>().empty()) {
            log.Warning(std::string("settings: skipped a ") + kind +
                        " test identity without token and id");
            continue;
        }
        TestIdentity id;
        id.token = e["token"];
        id.id = e["id"];
        // Name and friends are optional: a name that is not text stays empty, and friends that are
        // not text are left out without a warning.
        if (e.value("name", Json()).is_string()) id.name = e["name"];
        if (e.contains("friends") && e["friends"].is_array())
            for (const auto& f : e["friends"])
                if (f.is_string()) id.friends.push_back(f);
        out.push_back(std::move(id));
    }
    return out;
}

// Turns an object of code to rule into a map keyed by the upper-case code. The kind is used only
// in the warning.
std::map<std::string, CodeRule> ReadCodes(const Json& table, const char* kind, Logger& log) {
    std::map<std::string, CodeRule> out;
    if (!table.is_object()) return out;
    for (const auto& [code, rule] : table.items()) {
        if (code.empty() || !rule.is_object()) {
            log.Warning(std::string("settings: skipped a malformed ") + kind + " entry");
            continue;
        }
        CodeRule r;
        // A negative count is raised to 0, which stands for no bound, so -5 and 0 mean the same. A
        // fraction or text is passed over and leaves the default of 0.
        if (rule.contains("max_claims") && rule["max_claims"].is_number_integer())
            r.maxClaims = std::max<std::int64_t>(0, rule["max_claims"].get<std::int64_t>());
        if (rule.contains("reward")) r.reward = rule["reward"];
        // Because keys are upper-cased, "gift" and "GIFT" in the table share one entry and the one
        // read last wins. Lookups have to upper-case a player's code in the same way.
        out[UpperCode(code)] = std::move(r);
    }
    return out;
}

// Keeps the messages that have all four members as text. What it returns is what ping's neighbour
// "fetch_messages" sends out, so the checks here settle the shape of that reply.
Json ReadMessages(const Json& list, Logger& log) {
    Json out = Json::array();
    if (!list.is_array()) return out;
    for (const auto& m : list) {
        bool ok = m.is_object();
        // Once ok is false the rest is short-circuited, so m[k] is read only on an object that has
        // the key.
        for (const char* k : {"id", "type", "text", "timestamp"})
            ok = ok && m.contains(k) && m[k].is_string();
        if (!ok) {
            log.Warning(
                "settings: skipped an inbox message without string id, type, text and timestamp");
            continue;
        }
        // Builds a fresh object instead of copying m, so extra members in the settings file do not
        // reach players.
        out.push_back({{"id", m["id"]},
                       {"type", m["type"]},
                       {"text", m["text"]},
                       {"timestamp", m["timestamp"]}});
    }
    return out;
}

}  // namespace

// These two rules stand until a settings file supplies its own leaderboards array: each id
// starting with "kingdom-" takes the latest value, and "1p-followers" keeps the best one.
ServerContent DefaultContent() {
    ServerContent c;
    c.leaderboards = {{"kingdom-*", true, "set"}, {"1p-followers", true, "best"}};
    return c;
}

// Settings are stored as they are read, so a false return can leave s partly changed. The caller
// should then give up on both structures, as ParseCommandLine does.
bool LoadConfigFile(const std::string& path, ServerSettings& s, ServerContent& c, Logger& log,
                    std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read settings file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseJson(text.str(), 64);
    if (!parsed || !parsed->is_object()) {
        error = "settings file " + path + " is not a JSON object";
        return false;
    }
    const Json& j = *parsed;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A get or value call throws when a member has the wrong type, for instance text for "port".
    // The single handler below turns that into one error message and a false return.
    try {
        if (j.contains("host")) s.host = j["host"].get<std::string>();
        if (j.contains("port")) s.port = j["port"].get<std::uint16_t>();
        if (j.contains("web_port")) s.webPort = j["web_port"].get<std::uint16_t>();
        if (j.contains("data_dir")) s.dataDir = j["data_dir"].get<std::string>();
        if (j.contains("database")) s.database = j["database"].get<std::string>();
        if (j.contains("server_key")) s.serverKey = j["server_key"].get<std::string>();
        if (j.contains("session_secret")) s.sessionSecret = j["session_secret"].get<std::string>();
        if (j.contains("token_expiry_sec"))
            s.tokenExpirySeconds = j["token_expiry_sec"].get<std::int64_t>();
        if (j.contains("refresh_token_expiry_sec"))
            s.refreshExpirySeconds = j["refresh_token_expiry_sec"].get<std::int64_t>();
        // Stores the level in the settings only; the Logger passed in keeps its own threshold
        // until someone calls SetLevel.
        if (j.contains("log_level") &&
            !ParseLogLevel(j["log_level"].get<std::string>(), s.logLevel)) {
            error = "settings: unknown log_level";
            return false;
        }
        if (j.contains("limits")) {
            const Json& l = j["limits"];
            // The current value is the fallback, so a file that names one limit leaves the others
            // as they were. If "limits" is not an object, value throws and the load fails.
            s.limits.maxBodyBytes = l.value("max_body_bytes", s.limits.maxBodyBytes);
            s.limits.maxStorageValueBytes =
                l.value("max_storage_value_bytes", s.limits.maxStorageValueBytes);
            s.limits.maxObjectsPerRequest =
                l.value("max_objects_per_request", s.limits.maxObjectsPerRequest);
            s.limits.maxConnections = l.value("max_connections", s.limits.maxConnections);
            s.limits.idleTimeoutSeconds = l.value("idle_timeout_sec", s.limits.idleTimeoutSeconds);
        }
        if (j.contains("realtime")) {
            const Json& r = j["realtime"];
            auto& rt = s.realtime;
            rt.maxFrameBytes = r.value("max_frame_bytes", rt.maxFrameBytes);
            rt.maxPayloadBytes = r.value("max_payload_bytes", rt.maxPayloadBytes);
            rt.maxTicketsPerUser = r.value("max_tickets_per_user", rt.maxTicketsPerUser);
            rt.maxMatches = r.value("max_matches", rt.maxMatches);
            rt.maxSockets = r.value("max_sockets", rt.maxSockets);
            rt.hardFrameBytes = r.value("hard_frame_bytes", rt.hardFrameBytes);
            rt.maxMatchSize = r.value("max_match_size", rt.maxMatchSize);
            rt.maxQueuedMessages = r.value("max_queued_messages", rt.maxQueuedMessages);
            // JSON holds plain integers, so the fallback goes in as a millisecond count and the
            // result is wrapped again: 1500 in the file becomes 1500 ms.
            auto ms = [&r](const char* key, std::chrono::milliseconds fallback) {
                return std::chrono::milliseconds(
                    r.value(key, static_cast<std::int64_t>(fallback.count())));
            };
            rt.peerJoinTimeout = ms("peer_join_timeout_ms", rt.peerJoinTimeout);
            rt.idleTimeout = ms("idle_timeout_ms", rt.idleTimeout);
            rt.matchedTokenLifetime = ms("matched_token_lifetime_ms", rt.matchedTokenLifetime);
            // The warning appears whenever the "test" member is an object, even an empty one, so a
            // server started with it shows the effective values in its log.
            if (r.contains("test")) {
                const Json& t = r["test"];
                rt.pingAlive = t.value("ping_alive", rt.pingAlive);
                rt.pingDeadWhileFile = t.value("ping_dead_while_file", rt.pingDeadWhileFile);
                rt.faults.delayMinMs = t.value("delay_min_ms", rt.faults.delayMinMs);
                rt.faults.delayMaxMs = t.value("delay_max_ms", rt.faults.delayMaxMs);
                rt.faults.duplicatePercent =
                    t.value("duplicate_percent", rt.faults.duplicatePercent);
                rt.faults.dropPercent = t.value("drop_percent", rt.faults.dropPercent);
                rt.faults.seed = t.value("seed", rt.faults.seed);
                log.Warning("realtime test switches are on: ping_alive " +
                            std::string(rt.pingAlive ? "true" : "false") + ", delay " +
                            std::to_string(rt.faults.delayMinMs) + ".." +
                            std::to_string(rt.faults.delayMaxMs) + " ms, duplicate " +
                            std::to_string(rt.faults.duplicatePercent) + "%, drop " +
                            std::to_string(rt.faults.dropPercent) + "%");
            }
        }
    } catch (const Json::exception&) {
        error = "settings file " + path + ": a setting has the wrong type";
        return false;
    }
    // Tests the final values, whether they came from this file or were set before it. Zero is
    // refused along with negative numbers.
    if (s.tokenExpirySeconds <= 0 || s.refreshExpirySeconds <= 0) {
        error = "settings: token expiries must be positive";
        return false;
    }
    if (j.contains("test_identities") && j["test_identities"].is_object()) {
        const Json& t = j["test_identities"];
        if (t.contains("facebook")) c.facebook = ReadIdentities(t["facebook"], "Facebook", log);
        if (t.contains("google")) c.google = ReadIdentities(t["google"], "Google", log);
    }
    // A table that is present replaces the earlier one whole, with no merging. Since the readers
    // return an empty result for the wrong JSON type, "messages": null empties the inbox.
    if (j.contains("messages")) c.messages = ReadMessages(j["messages"], log);
    if (j.contains("coupons")) c.coupons = ReadCodes(j["coupons"], "coupon", log);
    if (j.contains("promos")) c.promos = ReadCodes(j["promos"], "promo", log);
    if (j.contains("leaderboards") && j["leaderboards"].is_array()) {
        // Even an empty array clears the default rules, and then no leaderboard is configured at
        // all. A value that is not an array leaves them in place.
        c.leaderboards.clear();
        for (const auto& l : j["leaderboards"]) {
            if (!l.is_object() || !l.value("id", Json()).is_string()) {
                log.Warning("settings: skipped a leaderboard without an id");
                continue;
            }
            LeaderboardRule r;
            r.id = l["id"];
            // Only the exact text "asc" sorts ascending; any other text, such as "ASC", gives
            // descending order.
            r.sortDesc = l.value("sort", std::string("desc")) != "asc";
            r.op = l.value("operator", std::string("best"));
            if (r.op != "best" && r.op != "set" && r.op != "incr" && r.op != "decr") {
                // The id is outside text, so it goes through LogSafe before it reaches the log
                // line.
                log.Warning("settings: leaderboard " + LogSafe(r.id) +
                            " has an unknown operator; using best");
                r.op = "best";
            }
            c.leaderboards.push_back(std::move(r));
        }
    }
    if (j.contains("vote_event_file") && j["vote_event_file"].is_string()) {
        std::filesystem::path file = j["vote_event_file"].get<std::string>();
        // Joined to the settings file's folder, not the working directory: "vote.json" named in
        // conf/server.json is read from conf/vote.json.
        if (file.is_relative()) file = folder / file;
        std::ifstream vf(file, std::ios::binary);
        if (!vf) {
            log.Warning("settings: vote event file " + file.string() +
                        " cannot be read; none is served");
        } else {
            std::stringstream v;
            v << vf.rdbuf();
            // Holds the file's text, not its name, so later edits to the file are not seen until
            // the settings are loaded again.
            c.voteEventFile = v.str();
        }
    }
    return true;
}

// Makes three passes over the arguments. Help is looked for first and wins even if another option
// is wrong or the settings file is broken. On a false return, out and exitCode are set for the
// caller to print and exit with. argv must hold at least the program name, as the list starts at
// argv + 1.
bool ParseCommandLine(int argc, const char* const* argv, ServerSettings& s, ServerContent& c,
                      Logger& log, int& exitCode, std::string& out) {
    // The settings file first, so that the other options override it.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out = kServerUsage;
            exitCode = 0;
            return false;
        }
    }
    // Several --config options are loaded in order, each over the last. The bound leaves out a
    // final --config with no value, which the next loop reports as missing its value.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--config") {
            std::string error;
            if (!LoadConfigFile(std::string(args[i + 1]), s, c, log, error)) {
                out = error + "\n";
                exitCode = 2;
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Returns false itself, so a caller can write return bad(...) and leave in one step.
        auto bad = [&](const std::string& why) {
            out = why + "\n" + kServerUsage;
            exitCode = 2;
            return false;
        };
        if (a != "--config" && a != "--data-dir" && a != "--database" && a != "--host" &&
            a != "--port" && a != "--web-port" && a != "--log")
            return bad("unknown option: " + std::string(a));
        if (!hasValue) return bad("missing value after " + std::string(a));
        // Moves past the value, so the loop does not take it for an option. A --config value is
        // consumed here too but matches no branch below, as its file is already loaded.
        const std::string_view v = args[++i];
        // For ports and the log level the parser stores the value while the condition is
        // evaluated, and the branch is entered only if it fails. On success the remaining
        // comparisons simply do not match.
        if (a == "--data-dir")
            s.dataDir = v;
        else if (a == "--database")
            s.database = v;
        else if (a == "--host")
            s.host = v;
        else if (a == "--port" && !ToPort(v, s.port))
            return bad("bad port: " + std::string(v));
        else if (a == "--web-port" && !ToPort(v, s.webPort))
            return bad("bad port: " + std::string(v));
        else if (a == "--log" && !ParseLogLevel(v, s.logLevel))
            return bad("unknown log level: " + std::string(v));
    }
    exitCode = 0;
    return true;
}

}  // namespace qgs
