// The computer's move choice (every possible swap priced on a board copy,
// ranked, picked) on the largest authored two-player board.
#include <benchmark/benchmark.h>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "sim/SimContent.h"

namespace {

void BM_AIChooseSwapLargestBoard(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    const auto content = sim::SimContent::Load(sim::SimContent::DefaultAssets());
    if (!content) {
        state.SkipWithError("no game data");
        return;
    }
    auto level = std::make_shared<app::Grid::LevelData>(*content->LargestLevel());
    level->setGenerationSeed(8675309);
    pw::Random::resetForTests(1);
    eng::World world;
    app::PlayerManager manager;
    auto owner = std::make_shared<app::Player>(false);
    manager.setTurnOwner(owner);
    auto* board = world.createObject("Board")->addComponent<app::VirtualGrid>();
    auto* match = board->gameObject().addComponent<app::GameplayBoardMatch>();
    match->setPlayers(&manager);
    board->SetMatch(match);
    app::Grid::BoardSetup::Generate(*board, *level, content->tiles);
    app::AIMoveChoice choice(*board, *level, content->tiles);
    std::size_t moves = 0;
    for (auto _ : state) {
        auto move = choice.ChooseSwap(0.8f);
        benchmark::DoNotOptimize(move);
        moves = choice.RankMoves().size();
    }
    state.counters["width"] = level->Width();
    state.counters["height"] = level->Height();
    state.counters["candidates"] = static_cast<double>(moves);
}
BENCHMARK(BM_AIChooseSwapLargestBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
