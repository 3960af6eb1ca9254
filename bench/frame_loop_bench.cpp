// Frames per second of the headless loop with 10,000 active objects that
// each have a per-frame component, and 1,000 live routines.
#include <benchmark/benchmark.h>

#include "engine/world.h"

namespace {

struct Spinner : eng::Component {
    float angle = 0;
    void update() override { angle += world().time().deltaTime * 90.0f; }
};

struct Waiter : eng::Component {
    eng::Routine loop() {
        for (;;) {
            co_await eng::nextFrame();
            co_await eng::waitSeconds(0.05);
        }
    }
    void start() override { startRoutine(loop()); }
};

void BM_FrameLoop(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 10000; ++i) {
        auto* go = world.createObject("obj");
        go->addComponent<Spinner>();
        if (i % 10 == 0) go->addComponent<Waiter>();
    }
    world.step(1.0 / 60);
    for (auto _ : state)
        world.step(1.0 / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
