// What the turn cycle drives of the move-timer bar above it: a new turn's
// segments, the start of a move's countdown, a spent move. The match HUD's
// bar implements it and the gameplay root hands it to the turn cycle; a
// move's timer running out is raised here so that the cycle takes it
// without knowing the bar.
#pragma once

#include "engine/event.h"

namespace app {

class PlayerManager;

class MatchTurnTimer {
public:
    virtual ~MatchTurnTimer() = default;
    // Raised when a move's timer runs out, before its count goes up.
    static inline eng::Event<> OnMoveTimeout;

    // The turn cycle whose turns the bar shows.
    virtual void setPlayerManager(PlayerManager* manager) = 0;
    // The new turn owner's segments, full and idle.
    virtual void SetupTurn() = 0;
    // The current move's countdown starts.
    virtual void StartMove() = 0;
    // A move was spent (by a move or by its time running out).
    virtual void AdvanceTimer(int movesLeft, bool timeRanOut) = 0;
};

}  // namespace app
