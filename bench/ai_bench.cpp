// The computer's move choice (every possible swap priced on a board copy,
// ranked, picked) on the largest authored two-player board.
#include <benchmark/benchmark.h>

#include "app/match/AIMoveChoice.h"
#include "largest_board.h"

namespace {

void BM_AIChooseSwapLargestBoard(benchmark::State& state) {
    bench::LargestBoard b;
    if (!b.board) {
        state.SkipWithError("no game data");
        return;
    }
    app::Grid::LevelData* level = b.level.get();
    app::AIMoveChoice choice(*b.board, *level, b.content->tiles);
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
