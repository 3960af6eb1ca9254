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

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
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

// The most matches the benchmark below holds at once.
constexpr int kMostMatches = 10000;

// Raises this process's descriptor limit as far as the system lets it (the
// server child inherits it).
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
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
            // Every bench socket at once, with room for the last run's closing ones.
            settings.limits.maxConnections = 2 * kMostMatches + 4096;
            settings.realtime.maxSockets = 2 * kMostMatches + 4096;
            settings.realtime.maxMatches = kMostMatches + 2048;
            // The bench clients read only while they wait for something, so
            // they answer no ping; thousands of openings outlast a minute.
            settings.realtime.idleTimeout = std::chrono::minutes(30);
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

// User and system CPU the server process has used so far.
double ServerCpuSeconds() {
    std::ifstream stat("/proc/" + std::to_string(serverPid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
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

// What one client process tells the parent after its part of the run.
struct ClientReport {
    int opened = 0;
    int relaying = 0;
    int samples = 0;
    double micros[4000];
};

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One client process: signs in and opens `count` pairs, says so, and on the
// parent's word checks that each relays; the sampling one then times round
// trips across its pairs while every match is open. It holds its sockets
// until the parent closes the pipe.
[[noreturn]] void ClientProcess(int index, int count, int samples, int up, int down,
                                const std::vector<int>& othersPipes) {
    // The pipes of the processes forked before this one: held open here,
    // they would keep those processes from ever seeing the parent close them.
    for (int fd : othersPipes)
        close(fd);
    // The parent's sign-in connection is not this process's to use.
    (void)http.release();
    auto report = std::make_unique<ClientReport>();
    std::vector<Tokens> tokens(count);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(index) + "-" + std::to_string(i);
        tokens[i] = {SignIn("bench-many-a" + n), SignIn("bench-many-b" + n)};
    }
    std::vector<Pair> pairs(count);
    for (int i = 0; i < count; ++i) {
        // Kingdoms apart per process, so two processes' tickets never pair.
        if (!OpenPair(pairs[i], tokens[i], 2000 + index)) break;
        ++report->opened;
    }
    char go = 0;
    if (!WriteAll(up, &report->opened, sizeof report->opened) || !ReadAll(down, &go, 1)) _exit(1);
    for (int i = 0; i < report->opened; ++i) {
        pairs[i].a->Send(qgs::test::DataSend(pairs[i].matchId, 6000, ""));
        if (pairs[i].b->Next("match_data")) ++report->relaying;
    }
    const std::string move =
        R"({"fromIndex":{"x":3,"y":4},"toIndex":{"x":4,"y":4},"inputType":16})";
    for (int i = 0; i < samples && report->opened > 0; ++i) {
        Pair& p = pairs[(static_cast<std::size_t>(i) * 7919) % report->opened];
        auto start = std::chrono::steady_clock::now();
        p.a->Send(qgs::test::DataSend(p.matchId, 3000, move));
        if (!p.b->Next("match_data")) break;
        p.b->Send(qgs::test::DataSend(p.matchId, 3000, move));
        if (!p.a->Next("match_data")) break;
        report->micros[report->samples++] =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
    }
    WriteAll(up, report.get(), sizeof *report);
    while (read(down, &go, 1) > 0) {
    }
    for (auto& p : pairs) {
        p.a->Drop();
        p.b->Drop();
    }
    _exit(0);
}

// The matches one server process can hold with this descriptor limit: two
// sockets a match, and a little for the listeners and the store.
int MatchesWithinDescriptors(int wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    const auto room = static_cast<long long>(limit.rlim_cur) - 256;
    return static_cast<int>(std::min<long long>(wanted, std::max(0LL, room / 2)));
}

// Many matches open at once: memory per match, every match still relaying,
// and the relay's round trip (A to B and back) sampled across them while all
// are open and otherwise at rest. The clients live in processes of their own
// (a process's descriptors hold about 5,000 bench sockets with their pollers).
void BM_ConcurrentMatches(benchmark::State& state) {
    const int matches = MatchesWithinDescriptors(static_cast<int>(state.range(0)));
    if (matches < state.range(0))
        std::fprintf(stderr,
                     "server_bench: the descriptor limit (ulimit -n) holds %d matches in one "
                     "server process, not %lld\n",
                     matches, static_cast<long long>(state.range(0)));
    constexpr int kPairsPerProcess = 1250;
    constexpr int kSamples = 3000;
    for (auto _ : state) {
        const int processes = (matches + kPairsPerProcess - 1) / kPairsPerProcess;
        struct Child {
            pid_t pid;
            int up, down;
        };
        std::vector<Child> children;
        std::vector<int> openPipes;
        const long before = ServerRssKb();
        const double cpuBefore = ServerCpuSeconds();
        const auto started = std::chrono::steady_clock::now();
        for (int c = 0; c < processes; ++c) {
            int up[2], down[2];
            if (pipe(up) != 0 || pipe(down) != 0) {
                state.SkipWithError("no pipe for a client process");
                return;
            }
            const int count = std::min(kPairsPerProcess, matches - c * kPairsPerProcess);
            const pid_t pid = fork();
            if (pid == 0) {
                close(up[0]);
                close(down[1]);
                ClientProcess(c, count, c == 0 ? kSamples : 0, up[1], down[0], openPipes);
            }
            close(up[1]);
            close(down[0]);
            children.push_back({pid, up[0], down[1]});
            openPipes.push_back(up[0]);
            openPipes.push_back(down[1]);
        }
        int opened = 0;
        for (auto& c : children) {
            int n = 0;
            if (ReadAll(c.up, &n, sizeof n)) opened += n;
        }
        const long after = ServerRssKb();
        const double cpuOpening = ServerCpuSeconds() - cpuBefore;
        const double openSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (auto& c : children)
            WriteAll(c.down, "g", 1);
        int relaying = 0;
        std::vector<double> micros;
        auto report = std::make_unique<ClientReport>();
        for (auto& c : children) {
            if (!ReadAll(c.up, report.get(), sizeof *report)) continue;
            relaying += report->relaying;
            micros.insert(micros.end(), report->micros, report->micros + report->samples);
        }
        for (auto& c : children) {
            close(c.down);
            close(c.up);
            waitpid(c.pid, nullptr, 0);
        }
        std::sort(micros.begin(), micros.end());
        auto at = [&](double q) {
            return micros.empty() ? 0.0
                                  : micros[std::min(micros.size() - 1,
                                                    static_cast<std::size_t>(q * micros.size()))];
        };
        state.counters["open_matches"] = opened;
        state.counters["relaying_matches"] = relaying;
        state.counters["server_kb_per_match"] = static_cast<double>(after - before) / matches;
        state.counters["server_rss_mb"] = static_cast<double>(after) / 1024.0;
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        // The server's CPU for two sign-ins, matchmaking, the join and the
        // first message each way of one match.
        state.counters["server_cpu_ms_per_match"] = 1000.0 * cpuOpening / matches;
        // Signing in both players and opening every match, all processes at once.
        state.counters["open_all_s"] = openSeconds;
        if (opened != matches) state.SkipWithError("a pair did not get through its opening");
        if (relaying != matches) state.SkipWithError("a match stopped relaying");
        if (micros.size() != kSamples) state.SkipWithError("a relayed message was lost");
    }
}
BENCHMARK(BM_ConcurrentMatches)
    ->Arg(1000)
    ->Arg(kMostMatches)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    RaiseDescriptorLimit();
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
