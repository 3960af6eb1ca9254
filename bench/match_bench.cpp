// Whole computer-versus-computer matches through the gameplay scene,
// headless, with every wait and the board view's full playback timing, at
// 60 and at 15 frames a second (the same matches either way); the session
// (records, levels, asset packages) is made once. items_per_second is
// matches per second; run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/SimMatch.h"

namespace {

// The argument is the frame rate.
void BM_HeadlessMatch(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    const auto content = sim::SimContent::Load(sim::SimContent::DefaultAssets());
    if (!content) {
        state.SkipWithError("no game data");
        return;
    }
    sim::SimSession session(*content);
    const double dt = 1.0 / static_cast<double>(state.range(0));
    std::int32_t seed = 1;
    std::int64_t frames = 0, moves = 0, recipes = 0;
    for (auto _ : state) {
        sim::SimOptions options;
        options.seed = seed++;
        options.dt = dt;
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
BENCHMARK(BM_HeadlessMatch)->Arg(60)->Arg(15)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
