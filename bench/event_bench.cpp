// One raise of an event with N handlers (1, 8, 64): the path every board
// and turn event takes in a match. Handlers added for the event's life,
// and handlers owned by a component (each checks its owner is alive).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/event.h"
#include "engine/world.h"

namespace {

void BM_EventRaise(benchmark::State& state) {
    eng::Event<int> event;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        event.add([&sum](int v) { sum += v; });
    for (auto _ : state)
        event.raise(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);

struct Listener : eng::Component {
    long sum = 0;
    void on(int v) { sum += v; }
};

void BM_EventRaiseToComponents(benchmark::State& state) {
    eng::World world;
    eng::Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = world.createObject("listener")->addComponent<Listener>();
        l->subscribe(event, l, &Listener::on);
        listeners.push_back(l);
    }
    for (auto _ : state)
        event.raise(1);
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaiseToComponents)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
