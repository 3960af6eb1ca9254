// Frames per second of the headless loop with 10,000 active objects that
// each have a per-frame component, and 1,000 live routines; and of a
// board's worth of skeletons, most of them idle loops between two reports,
// with a screen canvas and a few particle emitters in a world that draws
// nothing (the headless match runner's frame).
#include <benchmark/benchmark.h>

#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/canvas.h"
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

constexpr const char* kBoardSkeleton = R"({
  "events": [{"name": "blink"}],
  "animations": [
    {"name": "idle", "duration": 1.2},
    {"name": "idle_blink", "duration": 2.0, "events": [{"name": "blink", "time": 1.5}]},
    {"name": "pop", "duration": 0.4}
  ]
})";

void BM_HeadlessBoardFrame(benchmark::State& state) {
    eng::World world;
    world.drawsNothing = true;
    auto data = eng::SkeletonData::fromJson(kBoardSkeleton, "board").data;
    eng::GameObject* root = world.createObject("Match");
    world.createUIObject("MatchCanvas", root)->addComponent<eng::Canvas>();
    int events = 0;
    for (int i = 0; i < 80; ++i) {
        auto* go = world.createObject("Tile", root);
        auto* anim = go->addComponent<eng::SkeletonAnimation>();
        anim->setSkeletonData(data);
        anim->state().onEvent.add(
            [&events](eng::TrackEntry&, const eng::AnimationEvent&) { ++events; });
        // Mostly plain idle loops, some with an event, a few one-shots.
        const char* name = i % 10 == 0 ? "pop" : i % 4 == 0 ? "idle_blink" : "idle";
        anim->state().setAnimation(0, name, i % 10 != 0);
        if (i % 3 == 0) go->addComponent<eng::ParticleSystem>();
    }
    world.step(1.0 / 15);
    for (auto _ : state)
        world.step(1.0 / 15);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_HeadlessBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
