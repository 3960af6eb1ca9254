// The heaviest recipe step: both wipes at their top tier on a full 8 x 8
// board strewn with specials, each firing every special it reaches. Only
// the decision and recording of the grid actions is timed; the board is
// rebuilt between runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/data/RecipeData.h"
#include "app/grid/VirtualGrid.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeEffects.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace {

// The kind index moves by 1 along x and by 2 along y, modulo 5, so no two neighbouring tiles share
// a kind and the fresh board holds no ready run.
void fillBoard(app::VirtualGrid& board) {
    app::BoardLevel level;
    level.kingdomId = 1;
    level.width = level.height = 8;
    board.ResetCells(level);
    constexpr app::TileType kinds[] = {app::TileType::TileDairy, app::TileType::TileMeat,
                                       app::TileType::TileGrain, app::TileType::TileVeg,
                                       app::TileType::TileCandy};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const app::TileType kind = kinds[(x + 2 * y) % 5];
            // The last rule that fits wins: (0, 0) passes both modulo tests and ends up Vertical.
            // That leaves 9 Horizontal, 6 Vertical and 1 Burst, 16 specials among 64 tiles.
            app::SpecialTileType special = app::SpecialTileType::None;
            if ((x * 3 + y) % 7 == 0) special = app::SpecialTileType::Horizontal;
            if ((x + y * 5) % 11 == 0) special = app::SpecialTileType::Vertical;
            if (x == 4 && y == 4) special = app::SpecialTileType::Burst;
            board.GetVirtualCellAt(x, y)->virtualTile =
                std::make_shared<app::VirtualTile>(kind, app::GridIndex{x, y}, special);
        }
}

void BM_WipeWithSpecials(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    eng::World world;
    auto* board = world.createObject("Board")->addComponent<app::VirtualGrid>();
    world.step(1.0 / 60);

    // All three effect texts are the same, so both wipes are there whichever of them is used. The
    // texts must be set before ParseEffectTexts reads them.
    app::RecipeData record;
    record.id = 7;
    record.meat = 3;
    record.effectType1 = record.effectType2 = record.effectType3 =
        "[VERTICAL_WIPE][HORIZONTAL_WIPE]";
    record.ParseEffectTexts();
    // The board hook hands the effects this benchmark's board, while the swipe and burst hooks do
    // nothing, so no playback work enters the timing.
    app::RecipeEffects::Hooks hooks;
    hooks.board = [board] { return board; };
    hooks.kingdomId = [] { return 1; };
    hooks.boardSwipe = [](const app::Recipe&, const app::VirtualTile&, app::BoardSwipe) {};
    hooks.burstOnPop = [](app::GridIndex) {};
    app::RecipeEffects effects(hooks);
    auto context = std::make_shared<app::RecipeContext>();
    context->match.isSinglePlayer = [] { return false; };
    context->match.playSound = [](const std::string&, int, float) {};
    // The context keeps a bare pointer to the effects, and the parts one to the record. Both are
    // locals declared before the recipe, so they outlive it.
    context->effects = &effects;
    app::RecipeParts parts;
    parts.record = &record;
    parts.data = {7, 3};
    const app::RecipePtr recipe = app::Recipe::Create(context, parts);

    std::int64_t taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Reseeding on every pass makes the draws from this session repeat, so each iteration
        // faces the same board and the same random sequence.
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 4242);
        fillBoard(*board);
        state.ResumeTiming();
        for (const auto& call : recipe->RecipeEffects())
            effects.Run(*recipe, call);
        // Adds up the actions inside each recorded grid action; kAvgIterations later divides the
        // total by the iteration count.
        for (const auto& action : board->gridActions())
            taken += static_cast<std::int64_t>(action->allActions().size());
    }
    state.counters["actions/step"] =
        benchmark::Counter(static_cast<double>(taken), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WipeWithSpecials)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
