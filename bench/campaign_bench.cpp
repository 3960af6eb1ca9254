// The whole campaign played by the computer at full skill, one run of each
// level per iteration, by 1 and by 8 workers (forked processes, each read by
// a thread). The goal: the whole campaign in under a minute on 8 cores.
// items_per_second is levels per second.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/CampaignRun.h"

namespace {

// The argument is the number of workers.
void BM_WholeCampaign(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    const auto content = sim::SimContent::Load(sim::SimContent::DefaultAssets());
    if (!content) {
        state.SkipWithError("no game data");
        return;
    }
    std::int32_t seed = 1;
    std::int64_t levels = 0, wins = 0;
    for (auto _ : state) {
        const auto jobs = sim::CampaignJobs(*content, {}, {}, 1, seed++, {});
        const auto runs = sim::PlayCampaign(*content, jobs, static_cast<int>(state.range(0)));
        levels += static_cast<std::int64_t>(runs.size());
        for (const auto& r : runs)
            wins += r.won;
    }
    state.SetItemsProcessed(levels);
    state.counters["won"] = benchmark::Counter(static_cast<double>(wins) /
                                               static_cast<double>(levels > 0 ? levels : 1));
}
BENCHMARK(BM_WholeCampaign)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
