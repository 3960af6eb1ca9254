// The computer's turn in a runner match: the game's own turn routine and
// hooks, with each choice written down, or with the choices taken from a
// recorded list instead (a move is made when the computer would make one).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/MoveList.h"

namespace eng {
class World;
}

namespace app::Grid {
class TileTable;
}

namespace sim {

struct TurnLog {
    const std::vector<SimMove>* recorded = nullptr;
    std::size_t next = 0;
    std::vector<SimMove> played;
    int recipes = 0;
    // A recorded move that could not be made; the match stops.
    std::string error;
    // The recorded list has run out; the match stops.
    bool exhausted = false;
};

// Starts the computer's turns of the world's running match through `log`
// until UnbindRunnerTurns; all three must outlive the match.
void BindRunnerTurns(TurnLog& log, const app::Grid::TileTable& tiles, eng::World& world);
void UnbindRunnerTurns();

}  // namespace sim
