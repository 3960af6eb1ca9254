// One drain of the flow queue holding 1,000 flows: each is taken in order,
// run through the flow table and reported to the attribution service.
#include <benchmark/benchmark.h>

#include "app/common/ConstantsEvent.h"
#include "app/shell/Main.h"
#include "engine/world.h"
#include "platform/InProcessServices.h"

namespace {

constexpr int kFlows = 1000;

void BM_FlowQueueDrain(benchmark::State& state) {
    platform::InProcessServices services;
    eng::World world;
    world.setService<platform::Services>(&services.services);
    auto* main = world.createObject("Main")->addComponent<app::Main>();
    world.step(1.0 / 60);  // first frame: queues and listeners
    int performed = 0;
    main->flowTable().setHandler(app::FLOW::SETTINGS_OPEN,
                                 [&](const app::FlowData&) { ++performed; });

    for (auto _ : state) {
        state.PauseTiming();
        services.attribution.clearEvents();
        for (int i = 0; i < kFlows; ++i)
            app::ConstantsEvent::dispatchFlow(i % 2 ? app::FLOW::SETTINGS_OPEN
                                                    : app::FLOW::SETTINGS_CLOSE);
        state.ResumeTiming();
        main->_runFlowStack();
    }
    benchmark::DoNotOptimize(performed);
    state.SetItemsProcessed(state.iterations() * kFlows);
}
BENCHMARK(BM_FlowQueueDrain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
