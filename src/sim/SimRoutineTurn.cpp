/*
 * Runs the game's turn routine on a host component and steps the world around it until routine and
 * board are both at rest. The routine reaches the board, manager and player through hooks, and the
 * swap hook logs each move it makes.
 */
#include "sim/SimRoutineTurn.h"

#include "app/grid/VirtualGrid.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/AITurn.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/PlayerProfileAI.h"
#include "engine/component.h"
#include "engine/world.h"

namespace sim {

bool PlayRoutineTurn(const RoutineTurn& turn, std::vector<SimMove>& played, std::int64_t& frames) {
    app::PlayerProfileAI::setBaseSkill(turn.skill);
    app::AITurnHooks hooks;
    hooks.movesLeft = [&turn] { return turn.owner.MoveActionsAvailable(); };
    hooks.boardReady = turn.board.ReadyForNewAction();
    hooks.matchEnded = [&turn] { return turn.manager.IsMatchEnd(); };
    hooks.isTurnOwner = [&turn] { return turn.manager.TurnOwner().get() == &turn.owner; };
    hooks.executeSwap = [&turn, &played](float skill) {
        const auto move = turn.choice.ChooseSwap(skill);
        // With no swap to make, nothing is logged and the routine is told so.
        if (!move) return false;
        SimMove made;
        made.first = (*move)[0];
        made.second = (*move)[1];
        played.push_back(made);
        turn.board.PerformSwap(made.first, made.second);
        return true;
    };
    hooks.passMove = [&turn] { turn.owner.UseMoveAction(true); };

    eng::RoutineHandle routine = turn.host.startRoutine(app::AITurn::Run(std::move(hooks)));
    for (std::int64_t frame = 0; frame < turn.frameLimit; ++frame) {
        // The win counts once the chain has settled, as in the runner's own loop.
        if (turn.owner.DidWin() && turn.board.ReadyForNewAction()())
            turn.manager.setIsMatchEnd(true);
        // Both are needed, as the routine can end while the last swap still plays out.
        if (!routine.running() && turn.board.ReadyForNewAction()()) return true;
        turn.world.step(turn.dt);
        ++frames;
    }
    // The hooks refer to this call's arguments, so the routine must not outlive it.
    turn.host.stopRoutine(routine);
    return false;
}

}  // namespace sim
