// What the match asks of the gameplay root above it: the level on the board
// and a routine that runs as long as the root (the computer's turn). The
// gameplay root implements it and sets itself in the match's context.
#pragma once

#include "app/grid/level/LevelData.h"
#include "engine/routine.h"

namespace app {

class MatchRoot {
public:
    virtual ~MatchRoot() = default;
    // The level the board was made from; none before the board is made.
    virtual Grid::LevelDataPtr BoardLevel() const = 0;
    // Runs `routine` on the root; it stops when the root goes.
    virtual void StartMatchRoutine(eng::Routine routine) = 0;
};

}  // namespace app
