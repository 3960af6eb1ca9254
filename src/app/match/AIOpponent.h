// Binds the computer opponent into a running match: Player::DoAITurn starts
// the turn routine on the gameplay root (through the player's turn cycle and
// its match) with hooks reaching the match's turn cycle, board and recipes. Nothing happens unless
// the turn has begun and the match has not ended.
#pragma once

#include <functional>

#include "app/grid/level/LevelData.h"
#include "app/match/AITurn.h"

namespace app {

class MatchStage;
class Player;
class PlayerManager;
class VirtualGrid;

class AIOpponent {
public:
    // Sets Player::AITurnStarter (once per process is enough).
    static void Bind();
    // Starts the routine for the player; false when the turn has not begun,
    // the match is over, or there is no gameplay root or board.
    static bool StartTurn(Player& player);
    // The hooks of a real match on its board, built from `level` (none: no
    // swap can be chosen).
    static AITurnHooks HooksFor(Player& player, PlayerManager& manager, VirtualGrid& board,
                                Grid::LevelDataPtr level);
    // The battle stage is not serving (true without a stage).
    // Nothing of the stage (none: no stage at all) holds the computer.
    static bool ReadyForAIAction(const MatchStage* stage);
    // Fires one of the player's ready recipes, or not; `fired` hears the
    // slot of a recipe that fired. `asTap` fires it as the player's own tap
    // (a player played for by the computer, whose moves the other phone
    // must hear).
    static bool UseRecipeIfPossible(Player& player, const std::function<void(int slot)>& fired = {},
                                    bool asTap = false);
};

}  // namespace app
