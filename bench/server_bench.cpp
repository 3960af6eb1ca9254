// quilogrubble-server on loopback: pairs of socket clients matchmaking with
// the game's query, joining and relaying match data. The server runs in a
// child process so that its memory is measured alone; the players sign in
// over HTTP outside the timed parts.
#include "server/Logger.h"
#include "server/Server.h"
#include "server/ServerConfig.h"
#include "server/realtime/RealtimeServer.h"
#include "server/realtime/Wire.h"
#include "server/realtime_harness.h"
#include "server/server_fixture.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using qgs::test::WsClient;

pid_t serverPid = -1;
int serverPipe = -1;
unsigned short serverPort = 0;
int nextUser = 0;
std::unique_ptr<qgtest::HttpClient> http;

std::string SignIn(const std::string& device) {
    if (!http) http = std::make_unique<qgtest::HttpClient>(serverPort);
    return qgtest::NewDeviceSession(*http, device).value("token", "");
}

bool StartServer() {
    int toChild[2], toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0) return false;
    serverPid = fork();
    if (serverPid < 0) return false;
    if (serverPid == 0) {
        close(toChild[1]);
        close(toParent[0]);
        {
            qgs::Logger log(qgs::LogLevel::Warning);
            qgs::ServerSettings settings;
            settings.port = 0;
            settings.webPort = 0;
            settings.database = ":memory:";
            settings.serverKey = qgtest::kServerKey;
            settings.sessionSecret = "a benchmark secret that is long enough to sign with";
            boost::asio::io_context io{1};
            qgs::Server server(io, settings, qgs::DefaultContent(), log);
            server.Start();
            std::thread thread([&io] { io.run(); });
            unsigned short port = server.ApiPort();
            if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(1);
            char c;
            while (read(toChild[0], &c, 1) > 0) {
            }
            boost::asio::post(io, [&server] { server.Stop(); });
            thread.join();
        }
        _exit(0);
    }
    close(toChild[0]);
    close(toParent[1]);
    serverPipe = toChild[1];
    bool ok = read(toParent[0], &serverPort, sizeof serverPort) == sizeof serverPort;
    close(toParent[0]);
    return ok;
}

void StopServer() {
    if (serverPid <= 0) return;
    close(serverPipe);
    int status = 0;
    waitpid(serverPid, &status, 0);
}

long ServerRssKb() {
    std::ifstream status("/proc/" + std::to_string(serverPid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

struct Pair {
    std::unique_ptr<WsClient> a = std::make_unique<WsClient>();
    std::unique_ptr<WsClient> b = std::make_unique<WsClient>();
    std::string matchId;
};

// Two fresh users through the whole opening: connect, matchmake, join, one
// message each way. False on any missing step.
struct Tokens {
    std::string a, b;
};

Tokens SignInPair() {
    int n = nextUser++;
    return {SignIn("bench-device-a" + std::to_string(n)),
            SignIn("bench-device-b" + std::to_string(n))};
}

bool OpenPair(Pair& p, const Tokens& tokens, int kingdom) {
    if (!p.a->Connect(serverPort, tokens.a) || !p.b->Connect(serverPort, tokens.b)) return false;
    if (!p.a->Request(qgs::test::GameTicket(kingdom)) ||
        !p.b->Request(qgs::test::GameTicket(kingdom)))
        return false;
    auto matched = p.a->Next("matchmaker_matched");
    if (!matched || !p.b->Next("matchmaker_matched")) return false;
    std::string token = (*matched)["matchmaker_matched"]["token"];
    auto ja = p.a->Request({{"match_join", {{"token", token}}}});
    auto jb = p.b->Request({{"match_join", {{"token", token}}}});
    if (!ja || !jb || !ja->contains("match") || !jb->contains("match")) return false;
    p.matchId = (*ja)["match"]["match_id"];
    if (!p.a->Next("match_presence_event")) return false;
    p.b->Send(qgs::test::DataSend(p.matchId, 1000, R"({"name":"b"})"));
    if (!p.a->Next("match_data")) return false;
    p.a->Send(qgs::test::DataSend(p.matchId, 1001, R"({"name":"a"})"));
    return p.b->Next("match_data").has_value();
}

void BM_MatchmakeJoinAndRelay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Tokens tokens = SignInPair();
        state.ResumeTiming();
        Pair p;
        if (!OpenPair(p, tokens, nextUser % 7)) {
            state.SkipWithError("a pair did not get through its opening");
            return;
        }
        p.a->Close();
        p.b->Close();
    }
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchmakeJoinAndRelay)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Several client threads at once, so that the server, not one client's round
// trips, sets the pace.
void BM_MatchmakeJoinAndRelayInParallel(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    constexpr int kPairsPerThread = 300;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<Tokens>> tokens(threads);
        for (auto& list : tokens)
            for (int i = 0; i < kPairsPerThread; ++i)
                list.push_back(SignInPair());
        state.ResumeTiming();
        std::atomic<int> failed{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < kPairsPerThread; ++i) {
                    Pair p;
                    // Kingdoms apart per thread, so two threads' tickets never pair.
                    if (!OpenPair(p, tokens[t][i], 1000 + t)) ++failed;
                    p.a->Close();
                    p.b->Close();
                }
            });
        }
        for (auto& w : workers)
            w.join();
        if (failed > 0) state.SkipWithError("a pair did not get through its opening");
    }
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * threads * kPairsPerThread,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchmakeJoinAndRelayInParallel)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RelayRoundTrip(benchmark::State& state) {
    Pair p;
    if (!OpenPair(p, SignInPair(), 1)) {
        state.SkipWithError("the pair did not get through its opening");
        return;
    }
    const std::string move =
        R"({"fromIndex":{"x":3,"y":4},"toIndex":{"x":4,"y":4},"inputType":16})";
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        p.a->Send(qgs::test::DataSend(p.matchId, 3000, move));
        if (!p.b->Next("match_data")) {
            state.SkipWithError("a relayed message was lost");
            return;
        }
        p.b->Send(qgs::test::DataSend(p.matchId, 3000, move));
        if (!p.a->Next("match_data")) {
            state.SkipWithError("a relayed message was lost");
            return;
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    // One relayed message's round trip: A to B through the server and back.
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}
BENCHMARK(BM_RelayRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(5000)->UseRealTime();

void BM_ThousandConcurrentMatches(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Tokens> tokens(matches);
        for (auto& t : tokens)
            t = SignInPair();
        long before = ServerRssKb();
        std::vector<Pair> pairs(matches);
        for (int i = 0; i < matches; ++i) {
            if (!OpenPair(pairs[i], tokens[i], i % 7)) {
                state.SkipWithError("a pair did not get through its opening");
                return;
            }
        }
        long after = ServerRssKb();
        // Every match still relays while all are open.
        int alive = 0;
        for (auto& p : pairs) {
            p.a->Send(qgs::test::DataSend(p.matchId, 6000, ""));
            if (p.b->Next("match_data")) ++alive;
        }
        state.counters["open_matches"] = matches;
        state.counters["relaying_matches"] = alive;
        state.counters["server_kb_per_match"] = static_cast<double>(after - before) / matches;
        state.counters["server_rss_mb"] = static_cast<double>(after) / 1024.0;
        if (alive != matches) state.SkipWithError("a match stopped relaying");
        for (auto& p : pairs) {
            p.a->Drop();
            p.b->Drop();
        }
    }
}
BENCHMARK(BM_ThousandConcurrentMatches)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (!StartServer()) {
        std::fprintf(stderr, "server_bench: the server process did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    http.reset();
    StopServer();
    return 0;
}
