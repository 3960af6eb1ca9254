// The effects that make things on the board: new specials (some recipes
// convert tiles first), the special cluster, likes for vegetables and new
// ice blocks.
#include <memory>

#include "app/match/Player.h"
#include "app/recipes/RecipeEffectSteps.h"

namespace app {

// Works in two stages that share one running delay: ids 18 and 20 first convert tiles to the type,
// then randomly picked candidates become specials. The candidates are gathered before the
// conversions, so a tile converted here does not join them. The cells of both stages are collected
// in changed for one match check at the end.
void DoCreateSpecialTile(const EffectRun& run, TileType type) {
    std::vector<VirtualTilePtr> specials = RecipeEffects::FindPossibleTiles(run.board, type, false);
    // A Cross has no look in the food kinds: it is never made into another.
    std::erase_if(specials, [](const VirtualTilePtr& t) { return IsCross(t.get()); });
    int wanted = run.id == 20 ? static_cast<int>(ByLevel(run.level, {4, 6, -1}, 1))
                              : static_cast<int>(ByLevel(run.level, {1, 2, 3}, 1));
    // The -1 in the table above stands for all candidates: with 9 of them, wanted becomes 9.
    if (wanted < 0) wanted = static_cast<int>(specials.size());
    // Drawn even for ids 5, 18 and 20, which overwrite the result below. Moving the draw into a
    // branch would change how many draws come before the picks further down.
    SpecialTileType kind =
        DrawIndex(2) == 1 ? SpecialTileType::Vertical : SpecialTileType::Horizontal;
    if (run.id == 5 || run.id == 20) kind = SpecialTileType::Burst;
    if (run.id == 18) kind = SpecialTileType::Horizontal;

    std::vector<GridIndex> changed;
    float delay = 0;
    GridActionPtr conversions;
    if (run.id == 18 || run.id == 20) {
        std::vector<VirtualTilePtr> candidates, converted;
        for (int x = 0; x < run.width(); ++x)
            for (int y = 0; y < run.height(); ++y) {
                VirtualTilePtr tile = run.tileAt(x, y);
                if (!tile || IsDropItem(tile.get()) || IsCross(tile.get())) continue;
                const bool wantedTile =
                    run.id == 18 ? tile->Type != TileType::TileBlank && tile->Type != type
                                 : tile->Type == TileType::TileCandy;
                if (wantedTile) candidates.push_back(tile);
            }
        // Asks for three tiles per recipe level, so 6 at level 2. Spaced by 0.25, those start at
        // delays 0 to 1.25, and the first special follows at 1.5.
        RecipeEffects::AddMatchTiles(converted, candidates, run.level * 3);
        if (!converted.empty()) {
            conversions = std::make_shared<GridAction>(false);
            for (const VirtualTilePtr& tile : converted) {
                conversions->AddComponentAction(ConvertAction(run, tile, type, delay));
                changed.push_back(tile->Index);
                delay += 0.25f;
            }
        }
    }

    if (specials.empty()) {
        if (!conversions) return EmptyEnding(run);
        // The converted tiles still get their match check once they land.
        RecipeOwner* owner = run.recipe.Owner();
        VirtualGrid* board = &run.board;
        // The finish runs after this function has returned, so it captures the board, the owner
        // and a copy of the cells rather than the run reference.
        conversions->AddFinish([board, owner, changed] {
            if (owner) owner->UnlockAllRecipes(false);
            board->CheckMatchesOnCells(changed, false);
            Recipe::EnableRecipeButtons.raise();
        });
        conversions->Start();
        return;
    }

    auto action = std::make_shared<GridAction>(false);
    run.board.AddGridAction(action);
    // Marks where the converted cells end. Each special is inserted at this position, so converted
    // A and B followed by specials S1 and S2 give A, B, S2, S1.
    const std::size_t convertedCount = changed.size();
    // A picked tile leaves the list, so none is chosen twice, and the loop ends early when
    // candidates run out: wanted 4 with 2 candidates makes 2.
    for (int i = 0; i < wanted && !specials.empty(); ++i) {
        const int pick = DrawIndex(static_cast<int>(specials.size()));
        VirtualTilePtr tile = specials[static_cast<std::size_t>(pick)];
        specials.erase(specials.begin() + pick);
        ComponentActionParams params;
        // A new tile with the same type and cell carries the special kind; the tile on the board
        // is not altered here.
        params.specialTile = std::make_shared<VirtualTile>(tile->Type, tile->Index, kind);
        params.isRecipeAction = false;
        params.recipeId = run.id;
        params.delay = delay;
        params.delay2 = 0.5f;
        action->AddComponentAction(
            run.board.MakeAction(tile, CellComponentActionType::ConvertSpecial, params));
        changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(convertedCount), tile->Index);
        delay += 0.25f;
    }

    // The check waits for both the conversions and the specials to land.
    auto pending = std::make_shared<int>(conversions ? 2 : 1);
    VirtualGrid* board = &run.board;
    // A raw pointer, because the finish is stored in the action itself: a shared pointer captured
    // there would keep the action alive in a cycle.
    const GridAction* raw = action.get();
    auto done = [board, raw, changed, pending] {
        // Both actions get a copy of this callback, and the shared counter joins them. With
        // conversions it goes from 2 to 1 and returns, then reaches 0 and carries on; a plain
        // captured int would be counted separately in each copy.
        if (--*pending > 0) return;
        board->CheckMatchesOnCells(changed, false);
        board->RemoveGridAction(raw);
        board->view().CheckIdleActions();
        Recipe::EnableRecipeButtons.raise();
    };
    if (conversions) {
        conversions->AddFinish(done);
        conversions->Start();
    }
    action->AddFinish(done);
    action->Start();
}

// Sweeps a line through each candidate and gathers everything reached into one list, which is then
// finished as a single match. One draw sets the direction for all the sweeps, and it is taken
// before the empty check.
void DoSpecialClusterEffect(const EffectRun& run, TileType type) {
    const SpecialTileType kind =
        DrawIndex(2) == 1 ? SpecialTileType::Vertical : SpecialTileType::Horizontal;
    const std::vector<VirtualTilePtr> candidates =
        RecipeEffects::FindPossibleTiles(run.board, type, true);
    if (candidates.empty()) return EmptyEnding(run);
    std::vector<VirtualTilePtr> taken;
    // Declared outside the loop so that each sweep adds to what the earlier ones collected.
    std::vector<int> columns, rows;
    for (const VirtualTilePtr& candidate : candidates) {
        // Never placed on the board: its sweep reaches the candidate, which
        // then fires with its own kind.
        auto sweep = std::make_shared<VirtualTile>(type, candidate->Index, kind);
        run.board.AddTilesFromSpecialMatch(sweep, taken, columns, rows, SpecialTileType::None);
    }
    FinalizeMatchLogic(run, taken, 0.25f);
}

void DoGainLikes(const EffectRun& run) {
    std::vector<VirtualTilePtr> veg;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y)
            if (VirtualTilePtr tile = run.tileAt(x, y); tile && tile->Type == TileType::TileVeg)
                veg.push_back(tile);
    // Grows with the number of vegetables on the board: a base of 10, 6 vegetables and a factor of
    // 1.5 give 90. Without vegetables it is 0.
    const float likes =
        run.tileBase * static_cast<float>(veg.size()) * ByLevel(run.level, {1, 1.5f, 2}, 1);
    PayLikes(run, likes);
    if (veg.empty()) return EmptyEnding(run);

    auto action = std::make_shared<GridAction>(false);
    run.board.AddGridAction(action);
    float delay = 0;
    for (const VirtualTilePtr& tile : veg) {
        action->AddComponentAction(
            RecipeParticlesAction(run, tile, delay, TileType::TileVeg, TileType::TileBlank));
        delay += 0.1f;
    }
    VirtualGrid* board = &run.board;
    RecipeOwner* owner = run.recipe.Owner();
    const GridAction* raw = action.get();
    // The action leaves the board before CheckIdleActions, so the idle check does not meet it
    // there. The buttons come last because their handler reads each recipe's state at the moment
    // of the event, after the unlocking.
    action->AddFinish([board, owner, raw, likes] {
        board->RemoveGridAction(raw);
        if (owner) {
            owner->AddLikes(likes);
            owner->UnlockAllRecipes(false);
        }
        board->view().CheckIdleActions();
        Recipe::EnableRecipeButtons.raise();
    });
    action->Start();
}

// With no candidate left the action simply has no components. It still goes through
// StartWithPlainFinish, where the other effects here leave by EmptyEnding.
void DoCreateBlock(const EffectRun& run, TileType type) {
    std::vector<VirtualTilePtr> candidates =
        RecipeEffects::FindPossibleTiles(run.board, type, false);
    // Ice goes only where no block is: it would wipe out the one there.
    std::erase_if(candidates, [&run](const VirtualTilePtr& tile) {
        // A tile whose cell lookup gives null is kept as a candidate; only a cell known to hold a
        // block is ruled out.
        const VirtualCell* cell = run.board.GetVirtualCellAt(tile->Index);
        return cell && cell->virtualBlock;
    });
    auto action = std::make_shared<GridAction>(false);
    run.board.AddGridAction(action);
    std::vector<VirtualTilePtr> blocks;
    RecipeEffects::AddMatchTiles(blocks, candidates, run.level);
    float delay = 0;
    // Walks backwards, so the last tile chosen freezes first: with three blocks, the third has
    // delay 0, the second 0.25 and the first 0.5.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        ComponentActionParams params;
        params.index = (*it)->Index;
        params.delay = delay;
        action->AddComponentAction(
            run.board.MakeAction(*it, CellComponentActionType::CreateBlock, params));
        delay += 0.25f;
    }
    StartWithPlainFinish(run, action, true);
}

}  // namespace app
