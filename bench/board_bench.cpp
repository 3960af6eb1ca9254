// The board model alone: swap evaluations (validate a swap, find its matches
// and price them, no playback) over every neighbouring pair of the largest
// authored board, with a few specials and ice blocks planted on it. Only
// pairs that pass the check count as evaluations.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "largest_board.h"

namespace {

using app::GridIndex;

void plant(app::VirtualGrid& board) {
    const std::pair<GridIndex, app::SpecialTileType> specials[] = {
        {{2, 3}, app::SpecialTileType::Horizontal},
        {{5, 4}, app::SpecialTileType::Vertical},
        {{3, 6}, app::SpecialTileType::Burst},
        {{6, 1}, app::SpecialTileType::Square},
    };
    for (const auto& [at, special] : specials)
        if (app::VirtualCell* cell = board.GetVirtualCellAt(at); cell && cell->virtualTile)
            cell->virtualTile =
                std::make_shared<app::VirtualTile>(cell->virtualTile->Type, at, special);
    for (GridIndex at : {GridIndex{1, 1}, GridIndex{4, 2}, GridIndex{6, 6}})
        if (app::VirtualCell* cell = board.GetVirtualCellAt(at); cell && !cell->virtualBlock)
            cell->virtualBlock = std::make_shared<app::VirtualBlock>(app::BlockType::ICE, at);
}

void BM_SwapEvaluations(benchmark::State& state) {
    bench::LargestBoard b;
    if (!b.board) {
        state.SkipWithError("no game data");
        return;
    }
    app::VirtualGrid* board = b.board;
    plant(*board);

    // Every pair of neighbours, to the right and upwards.
    struct Pair {
        pw::INPUT_TYPE swipe;
        GridIndex from, to;
    };
    std::vector<Pair> pairs;
    for (int x = 0; x < board->Width(); ++x)
        for (int y = 0; y < board->Height(); ++y) {
            if (x + 1 < board->Width())
                pairs.push_back({pw::INPUT_TYPE::SWIPE_RIGHT, {x, y}, {x + 1, y}});
            if (y + 1 < board->Height())
                pairs.push_back({pw::INPUT_TYPE::SWIPE_UP, {x, y}, {x, y + 1}});
        }

    std::int64_t evaluations = 0, matched = 0;
    for (auto _ : state) {
        for (const Pair& p : pairs) {
            // Refused pairs cost their check but do not count.
            if (!board->IsSwapValid(p.swipe, p.from)) continue;
            ++evaluations;
            app::VirtualCell* a = board->GetVirtualCellAt(p.from);
            app::VirtualCell* b = board->GetVirtualCellAt(p.to);
            std::swap(a->virtualTile, b->virtualTile);
            a->virtualTile->Index = p.from;
            b->virtualTile->Index = p.to;
            float score = 0;
            board->CheckMatchesOnCells({p.to, p.from}, score, false, false, nullptr, true);
            std::swap(a->virtualTile, b->virtualTile);
            a->virtualTile->Index = p.from;
            b->virtualTile->Index = p.to;
            if (score > 0) ++matched;
            benchmark::DoNotOptimize(score);
        }
    }
    state.SetItemsProcessed(evaluations);
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["valid"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
    state.counters["matching"] =
        benchmark::Counter(static_cast<double>(matched), benchmark::Counter::kAvgIterations);
    state.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SwapEvaluations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
