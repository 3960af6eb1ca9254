/*
 * Connects the turn routine and the two choosers, for swaps and for recipes, to a running match.
 * Bind installs StartTurn as the player's turn starter; StartTurn finds the root and board through
 * the player's manager and runs AITurn there. The routine then works through the hooks built here,
 * which read the match's state at the time of the call.
 */
#include "app/match/AIOpponent.h"

#include <vector>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/TileTable.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/AIRecipeChoice.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchRecipe.h"
#include "app/match/MatchRoot.h"
#include "app/match/MatchStage.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/PlayerProfileAI.h"
#include "pw/random/Random.h"

namespace app {

void AIOpponent::Bind() {
    Player::AITurnStarter = [](Player& player) { StartTurn(player); };
}

bool AIOpponent::StartTurn(Player& player) {
    PlayerManager* manager = player.Manager();
    const MatchContext* match = manager ? manager->Match() : nullptr;
    MatchRoot* root = match ? match->root.face() : nullptr;
    VirtualGrid* board = manager ? manager->Board() : nullptr;
    if (!root || !board) return false;
    // A request outside an active turn, or after the match has ended, must not start a routine.
    if (!manager->IsCurrentTurnActive() || manager->IsMatchEnd()) return false;
    root->StartMatchRoutine(AITurn::Run(HooksFor(player, *manager, *board, root->BoardLevel())));
    return true;
}

bool AIOpponent::ReadyForAIAction(const MatchStage* stage) {
    return !stage || stage->ReadyForAIAction();
}

bool AIOpponent::UseRecipeIfPossible(Player& player, const std::function<void(int)>& fired,
                                     bool asTap) {
    // Only filled slots with an active recipe become candidates. Their callbacks hold `fired` by
    // reference, so they must not outlive this call.
    std::vector<AIRecipeChoice::Candidate> ready;
    for (int slot = 0; slot < Player::kRecipeSlots; ++slot) {
        MatchRecipe* recipe = player.RecipeIn(slot);
        if (recipe && recipe->IsActive())
            ready.push_back(
                {recipe->AccountRecipeData().ID, nullptr, [recipe, slot, &fired, asTap] {
                     // The slot is reported only if the recipe accepted the tap or click; a
                     // refusal is passed back as false.
                     const bool clicked = asTap ? recipe->Tap() : recipe->Click();
                     if (clicked && fired) fired(slot);
                     return clicked;
                 }});
    }
    return AIRecipeChoice::UseRecipeIfPossible(
        ready, player.MoveActionsAvailable(), PlayerProfileAI::BaseSkill(),
        [] { return pw::Random::random(pw::Random::kDefaultSession); });
}

// The hooks hold the player, manager and board by reference, so all three must outlive the routine
// that uses them. The level is shared and is kept alive by the swap hook itself.
AITurnHooks AIOpponent::HooksFor(Player& player, PlayerManager& manager, VirtualGrid& board,
                                 Grid::LevelDataPtr level) {
    AITurnHooks hooks;
    hooks.movesLeft = [&player] { return player.MoveActionsAvailable(); };
    hooks.boardReady = board.ReadyForNewAction();
    hooks.readyForAIAction = [&manager] { return ReadyForAIAction(manager.Stage()); };
    hooks.matchEnded = [&manager] { return manager.IsMatchEnd(); };
    hooks.isTurnOwner = [&manager, &player] { return manager.TurnOwner().get() == &player; };
    hooks.useRecipeIfPossible = [&player] { return UseRecipeIfPossible(player); };
    hooks.executeSwap = [&board, &manager, level = std::move(level)](float skill) {
        if (!level) return false;
        const LevelManager* levels = manager.Levels();
        // A named local because AIMoveChoice keeps only a reference to its table, which must last
        // until the swap has been made.
        const Grid::TileTable fallback = Grid::TileTable::Default();
        AIMoveChoice choice(board, *level, levels ? levels->Tiles() : fallback);
        return choice.AIExecuteValidSwap(skill);
    };
    // An unplayable board: the move goes as if its timer ran out.
    hooks.passMove = [&player] { player.UseMoveAction(true); };
    return hooks;
}

}  // namespace app
