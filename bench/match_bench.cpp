// Whole computer-versus-computer matches through the gameplay scene,
// headless, with every wait and the board view's full playback timing at 60
// frames a second; the session (records, levels) is made once.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/SimMatch.h"

namespace {

void BM_HeadlessMatch(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    const auto content = sim::SimContent::Load(sim::SimContent::DefaultAssets());
    if (!content) {
        state.SkipWithError("no game data");
        return;
    }
    sim::SimSession session(*content);
    std::int32_t seed = 1;
    std::int64_t frames = 0, moves = 0, recipes = 0;
    for (auto _ : state) {
        sim::SimOptions options;
        options.seed = seed++;
        const sim::SimResult r = session.Play(options);
        frames += r.frames;
        moves += r.moves;
        recipes += r.recipes;
        benchmark::DoNotOptimize(r.hash);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["moves/match"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    state.counters["recipes/match"] =
        benchmark::Counter(static_cast<double>(recipes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
