// The game server's HTTP side on loopback, through one kept connection: a
// device sign-in, and the saves' write and read (three records of about
// 20 kB each, as the game sends them) into a database file in a temp folder.
#include <benchmark/benchmark.h>

#include "server/server_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace qgtest;

// The folder is declared before the server because the settings callback reads its path during the
// server's construction. Members are destroyed in reverse, so the server is gone before its
// folder.
struct BenchServer {
    test::TempDir dir;
    TestServer server{TestContent(), [this](qgs::ServerSettings& s) {
                          s.database.clear();
                          s.dataDir = dir.path().string();
                          s.logLevel = qgs::LogLevel::Warning;
                          // Bodies may reach 1,048,576 bytes and one stored value 262,144, well
                          // above what the saves benchmark sends.
                          s.limits.maxBodyBytes = 1 << 20;
                          s.limits.maxStorageValueBytes = 256 << 10;
                      }};
};

void BM_SignInByDevice(benchmark::State& state) {
    BenchServer b;
    HttpClient c(b.server.api());
    int n = 0;
    for (auto _ : state) {
        const Reply r =
            c.Send(http::verb::post, "/v2/account/authenticate/device?create=true",
                   Json{{"id", "bench-device-" + std::to_string(n++ % 64)}}.dump(), KeyHeader());
        if (r.status != 200) state.SkipWithError("sign-in failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignInByDevice)->Unit(benchmark::kMicrosecond);

void BM_SavesWriteAndRead(benchmark::State& state) {
    BenchServer b;
    HttpClient c(b.server.api());
    const std::string token = NewDeviceSession(c, "bench-device-saves")["token"];
    // The read request names the owner of each object, so the user id is fetched once here; the
    // write request carries only the token.
    const std::string id =
        c.Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["id"];
    Json record = Json::object();
    for (int i = 0; i < 600; ++i)
        record["item-" + std::to_string(i)] = {{"owned", i % 3 == 0}, {"level", i % 7}};
    Json write = {{"objects", Json::array()}}, read = {{"object_ids", Json::array()}};
    for (const char* key : {"game-data", "player-data", "inventory-data"}) {
        // The record goes in as a string holding JSON, so its quotes are escaped when the body is
        // dumped: three records of about 22 kB make a body of just under 80 kB.
        write["objects"].push_back(
            {{"collection", "saves"}, {"key", key}, {"value", record.dump()}});
        read["object_ids"].push_back({{"collection", "saves"}, {"key", key}, {"user_id", id}});
    }
    // Both bodies are built once, which keeps their serialisation out of the timing.
    const std::string writeBody = write.dump(), readBody = read.dump();
    for (auto _ : state) {
        // The read is sent only if the write returned 200. Every pass writes the same three keys,
        // so passes after the first replace stored records.
        if (c.Send(http::verb::put, "/v2/storage", writeBody, Bearer(token)).status != 200 ||
            c.Send(http::verb::post, "/v2/storage", readBody, Bearer(token)).status != 200)
            state.SkipWithError("saves round trip failed");
    }
    // Only the written body counts as bytes, though the time covers the read as well.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(writeBody.size()));
}
BENCHMARK(BM_SavesWriteAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
