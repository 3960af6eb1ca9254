/*
 * Makes the computer's turns either choose their own moves and write them into a log, or take them
 * one by one from a recorded list. Binding replaces the static turn starter; each turn it starts
 * takes the stock hooks from AIOpponent, swaps in its own recipe and swap hooks and runs the turn
 * routine on the scene root. The hooks share one TurnLog, whose position, error and exhausted flag
 * carry over from turn to turn.
 */
#include "sim/SimTurns.h"

#include "app/grid/VirtualGrid.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/AIOpponent.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/Recipe.h"
#include "app/states/GameStateGameplay.h"

namespace sim {

namespace {

// The level pointer is moved into the swap hook, while the log, player, board and tiles are held
// by reference and must outlive the turn routine.
app::AITurnHooks liveChoices(TurnLog& log, app::Player& player, app::VirtualGrid& board,
                             app::Grid::LevelDataPtr level, const app::Grid::TileTable& tiles) {
    app::AITurnHooks hooks;
    hooks.useRecipeIfPossible = [&log, &player] {
        return app::AIOpponent::UseRecipeIfPossible(player, [&log](int slot) {
            SimMove move;
            move.kind = SimMove::Kind::Recipe;
            move.slot = slot;
            log.played.push_back(move);
            ++log.recipes;
        });
    };
    hooks.executeSwap = [&log, &board, level = std::move(level), &tiles](float skill) {
        if (!level) return false;
        app::AIMoveChoice choice(board, *level, tiles);
        const auto chosen = choice.ChooseSwap(skill);
        if (!chosen) return false;
        SimMove move;
        move.first = (*chosen)[0];
        move.second = (*chosen)[1];
        log.played.push_back(move);
        board.PerformSwap(move.first, move.second);
        return true;
    };
    return hooks;
}

// Once the list has run out or a move failed, the turn only waits: the
// runner stops the match.
app::AITurnHooks recordedChoices(TurnLog& log, app::Player& player, app::VirtualGrid& board) {
    app::AITurnHooks hooks;
    // Copied into both hooks, since this local is gone by the time they run; the copies still look
    // at the same log.
    auto stopped = [&log] { return log.exhausted || !log.error.empty(); };
    hooks.useRecipeIfPossible = [&log, &player, stopped] {
        if (stopped()) return true;
        if (log.next >= log.recorded->size()) {
            log.exhausted = true;
            return true;
        }
        const SimMove& move = (*log.recorded)[log.next];
        // A swap entry is left in place for the swap hook. With a swap at 0 and a recipe at 1,
        // this returns false at 0, executeSwap takes the swap and moves next to 1, and the next
        // call here fires the recipe.
        if (move.kind != SimMove::Kind::Recipe) return false;
        ++log.next;
        // A tap reaches only a charged recipe; the list must not do more.
        const bool slotted = move.slot >= 0 && move.slot < app::Player::kRecipeSlots;
        const auto& recipe =
            slotted ? player.Recipes()[static_cast<std::size_t>(move.slot)] : nullptr;
        if (!recipe || !recipe->IsActive() || !player.UseRecipe(move.slot)) {
            log.error = "line " + std::to_string(move.line) + ": \"" + FormatMove(move) +
                        "\" cannot fire now";
            return true;
        }
        // Reached after the recipe has fired, so a refused entry sets error and stays out of
        // played.
        log.played.push_back(move);
        ++log.recipes;
        return true;
    };
    hooks.executeSwap = [&log, &board, stopped](float) {
        if (stopped()) return true;
        if (log.next >= log.recorded->size()) {
            log.exhausted = true;
            return true;
        }
        // A recipe comes next: the routine's next round fires it.
        if ((*log.recorded)[log.next].kind == SimMove::Kind::Recipe) return true;
        // The entry is consumed even when the board refuses it; error then keeps both hooks from
        // reading on.
        const SimMove& move = (*log.recorded)[log.next++];
        if (!board.IsSwapOfSwappableTiles(move.first, move.second)) {
            log.error = "line " + std::to_string(move.line) + ": \"" + FormatMove(move) +
                        "\" is not a swap on this board";
            return true;
        }
        log.played.push_back(move);
        board.PerformSwap(move.first, move.second);
        return true;
    };
    return hooks;
}

}  // namespace

void BindRunnerTurns(TurnLog& log, const app::Grid::TileTable& tiles, eng::World& world) {
    app::Player::AITurnStarter = [&log, &tiles, &world](app::Player& player) {
        app::MatchContext* match = app::MatchContext::Of(world);
        app::GameStateGameplay* root = match ? match->root.get() : nullptr;
        app::PlayerManager* manager = match ? match->players : nullptr;
        app::VirtualGrid* board = match ? match->board.get() : nullptr;
        if (!root) return;
        if (!manager || !board || !manager->IsCurrentTurnActive() || manager->IsMatchEnd()) return;
        const app::Grid::LevelDataPtr level = root->BoardLevel();
        app::AITurnHooks hooks = app::AIOpponent::HooksFor(player, *manager, *board, level);
        // A set pointer means replay even if its list is empty: next 0 already equals size 0, so
        // the first hook call sets exhausted.
        app::AITurnHooks choices = log.recorded ? recordedChoices(log, player, *board)
                                                : liveChoices(log, player, *board, level, tiles);
        // Just these two hooks are replaced; whatever else HooksFor filled in stays as it is in
        // the game.
        hooks.useRecipeIfPossible = std::move(choices.useRecipeIfPossible);
        hooks.executeSwap = std::move(choices.executeSwap);
        root->startRoutine(app::AITurn::Run(std::move(hooks)));
    };
}

// The static starter refers to the log, tiles and world given to BindRunnerTurns, so call this
// before they are destroyed.
void UnbindRunnerTurns() {
    app::AIOpponent::Bind();
}

}  // namespace sim
