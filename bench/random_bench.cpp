// Draws per second of the random service: the seeded board session (integer
// and float draws) and the platform-backed "def" session.
#include <benchmark/benchmark.h>

#include "pw/random/Random.h"

namespace {

constexpr const char* kLevel = "level-random-session";

void BM_SeededRandomInt(benchmark::State& state) {
    pw::Random::setSeed(kLevel, 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::Random::randomInt(0, 6, kLevel));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeededRandomInt);

void BM_SeededRandomFloat(benchmark::State& state) {
    pw::Random::setSeed(kLevel, 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::Random::randomFloat(-1.0f, 1.0f, kLevel));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeededRandomFloat);

void BM_DefaultRandom(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::Random::random("def"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DefaultRandom);

}  // namespace

BENCHMARK_MAIN();
