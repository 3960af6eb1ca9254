// Many short-lived clients that misbehave on purpose: they drop their sockets
// mid-match, send garbage and oversized frames, leave a peer waiting, come
// back and rejoin. Bounded in rounds and in time. Throughout, a fresh pair
// must still be served; at the end no socket or match is left open and the
// process's memory is back near where it was after the first round.
#include "realtime_harness.h"
#include "server_fixture.h"

#include "server/realtime/Wire.h"

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>
#include <map>
#include <random>

namespace qgs::test {
namespace {

using nlohmann::json;

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The server process's parts in-process, with the realtime settings the soak needs.
class WholeServer {
public:
    WholeServer() : log_(LogLevel::Error) {
        ServerSettings s;
        s.port = 0;
        s.webPort = 0;
        s.database = ":memory:";
        s.serverKey = qgtest::kServerKey;
        s.sessionSecret = "a soak secret that is long enough to sign with";
        s.realtime.peerJoinTimeout = 150ms;
        server_ = std::make_unique<Server>(io_, s, qgtest::TestContent(), log_);
        server_->Start();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~WholeServer() {
        boost::asio::post(io_, [this] { server_->Stop(); });
        thread_.join();
    }
    std::uint16_t api() const { return server_->ApiPort(); }
    const RealtimeServer& realtime() { return server_->Realtime(); }

private:
    Logger log_;
    boost::asio::io_context io_{1};
    std::unique_ptr<Server> server_;
    std::thread thread_;
};

class Soak {
public:
    // The socket token of pair n's side ('a' or 'b'); the same on every call.
    using TokenFor = std::function<std::string(int n, char side)>;

    Soak(unsigned short port, TokenFor tokenFor, std::mt19937& random)
        : port_(port), tokenFor_(std::move(tokenFor)), random_(random) {}

    // One pair through a match with one kind of trouble; false when the server failed it.
    bool Pair(int kind) {
        const int n = next_++;
        const int kingdom = 100 + n;  // each pair alone in its kingdom
        WsClient a, b;
        if (!a.Connect(port_, tokenFor_(n, 'a')) || !b.Connect(port_, tokenFor_(n, 'b')))
            return Fail("connect");
        if (!a.Request(GameTicket(kingdom)) || !b.Request(GameTicket(kingdom)))
            return Fail("ticket");
        auto matched = a.Next("matchmaker_matched");
        if (!matched || !b.Next("matchmaker_matched")) return Fail("matched");
        std::string token = (*matched)["matchmaker_matched"]["token"];
        auto ja = a.Request({{"match_join", {{"token", token}}}});
        if (!ja || !ja->contains("match")) return Fail("join a");
        std::string id = (*ja)["match"]["match_id"];
        if (kind == 0) {
            // The peer never comes: the server ends the match for the lone member.
            auto ended = a.Next("match_data", 3s);
            return ended && (*ended)["match_data"]["op_code"] == "9000" ? true : Fail("no 9000");
        }
        auto jb = b.Request({{"match_join", {{"token", token}}}});
        if (!jb || !jb->contains("match") || !a.Next("match_presence_event")) return Fail("join b");
        std::string payload(static_cast<std::size_t>(random_() % 2000), 'p');
        a.Send(DataSend(id, 3000, payload));
        auto got = b.Next("match_data");
        if (!got || DataOf((*got)["match_data"]) != payload) return Fail("relay");
        switch (kind) {
            case 1:  // garbage, then carry on
                a.SendText("}{ not json");
                b.SendText(std::string("\x01\x02\x03", 3), true);
                if (!a.Next("error") || !b.Next("error")) return Fail("garbage answer");
                break;
            case 2:  // a frame over the limit, then carry on
                a.SendText(std::string(RealtimeSettings{}.maxFrameBytes + 10, 'x'));
                if (!a.Next("error")) return Fail("oversized answer");
                break;
            case 3:  // match data over the limit, and a forged server op code
                a.Send(
                    DataSend(id, 3000, std::string(RealtimeSettings{}.maxPayloadBytes + 1, 'y')));
                a.Send(DataSend(id, 9000, ""));
                if (!a.Next("error") || !a.Next("error")) return Fail("refusals");
                break;
            case 4: {  // b drops, comes back on a new socket and rejoins by id
                b.Drop();
                if (!a.Next("match_presence_event")) return Fail("leave on drop");
                WsClient back;
                if (!back.Connect(port_, tokenFor_(n, 'b'))) return Fail("reconnect");
                auto again = back.Request({{"match_join", {{"match_id", id}}}});
                if (!again || !again->contains("match")) return Fail("rejoin");
                back.Send(DataSend(id, 5002, ""));
                if (!a.Next("match_data")) return Fail("relay after rejoin");
                back.Drop();
                break;
            }
            case 5:  // a ticket left behind on a dropped socket
                a.Request(GameTicket(kingdom + 100000));
                a.Drop();
                break;
            default:
                break;
        }
        if (random_() % 2)
            a.Close();
        else
            a.Drop();
        if (random_() % 2) b.Close();
        return true;
    }

    bool Fail(const char* step) {
        ADD_FAILURE() << "soak pair failed at: " << step;
        return false;
    }

private:
    unsigned short port_;
    TokenFor tokenFor_;
    std::mt19937& random_;
    int next_ = 0;
};

// Rounds of misbehaving pairs and one well-behaved pair, until the count or
// the time runs out; after each round nothing may be left open.
void RunRounds(Soak& soak, std::mt19937& random, const RealtimeServer& server) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    constexpr int kRounds = 10, kPairsPerRound = 24;
    long baseline = -1;
    int rounds = 0;
    auto settled = [&] {
        auto limit = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < limit) {
            if (server.OpenSockets() == 0 && server.OpenMatches() == 0) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    for (; rounds < kRounds && std::chrono::steady_clock::now() < until; ++rounds) {
        for (int i = 0; i < kPairsPerRound; ++i)
            ASSERT_TRUE(soak.Pair(static_cast<int>(random() % 7)));
        // A well-behaved pair is still served.
        ASSERT_TRUE(soak.Pair(6));
        ASSERT_TRUE(settled()) << "after round " << rounds << ": " << server.OpenSockets()
                               << " sockets, " << server.OpenMatches() << " matches";
        if (rounds == 0) {
            malloc_trim(0);
            baseline = RssKb();
        }
    }
    EXPECT_GE(rounds, 3);
#if defined(__SANITIZE_ADDRESS__)
    // Freed memory waits in the address checker's quarantine, so the process
    // size says nothing there; its leak check stands in for this one.
    (void)baseline;
#else
    malloc_trim(0);
    long end = RssKb();
    EXPECT_LT(end - baseline, 16 * 1024) << "baseline " << baseline << " kB, end " << end << " kB";
#endif
}

TEST(RealtimeSoak, MisbehavingClientsLeaveNothingBehind) {
    RealtimeSettings settings;
    settings.peerJoinTimeout = 150ms;
    settings.logLevel = RealtimeLogLevel::Error;
    RealtimeHarness harness(settings);
    std::mt19937 random(19);
    Soak soak(
        harness.port(),
        [](int n, char side) { return std::string("s") + side + std::to_string(n); }, random);
    RunRounds(soak, random, harness.server());
}

// The whole process: players signed in over HTTP, each with a stored save,
// misbehave on their sockets; every save reads back unchanged.
TEST(RealtimeSoak, TheWholeServerKeepsEveryStoredObject) {
    WholeServer server;
    qgtest::HttpClient http(server.api());
    struct Player {
        std::string token, userId, value;
    };
    std::map<std::pair<int, char>, Player> players;
    std::mt19937 random(23);
    Soak soak(
        server.api(),
        [&](int n, char side) {
            auto& p = players[{n, side}];
            if (p.token.empty()) {
                auto session =
                    qgtest::NewDeviceSession(http, "soak-device-" + std::to_string(n) + side);
                p.token = session.value("token", "");
                p.userId =
                    http.Send(qgtest::http::verb::get, "/v2/account", "", qgtest::Bearer(p.token))
                        .json()["user"]["id"];
                p.value = json{{"coins", static_cast<int>(random() % 1000)}, {"pair", n}}.dump();
                json write = {{"objects", json::array({{{"collection", "saves"},
                                                        {"key", "player-data"},
                                                        {"value", p.value}}})}};
                EXPECT_EQ(http.Send(qgtest::http::verb::put, "/v2/storage", write.dump(),
                                    qgtest::Bearer(p.token))
                              .status,
                          200);
            }
            return p.token;
        },
        random);
    RunRounds(soak, random, server.realtime());
    ASSERT_FALSE(players.empty());
    for (const auto& [key, p] : players) {
        json read = {{"object_ids", json::array({{{"collection", "saves"},
                                                  {"key", "player-data"},
                                                  {"user_id", p.userId}}})}};
        auto reply =
            http.Send(qgtest::http::verb::post, "/v2/storage", read.dump(), qgtest::Bearer(p.token))
                .json();
        ASSERT_EQ(reply["objects"].size(), 1u) << p.userId;
        EXPECT_EQ(reply["objects"][0]["value"], p.value) << p.userId;
    }
}

}  // namespace
}  // namespace qgs::test
