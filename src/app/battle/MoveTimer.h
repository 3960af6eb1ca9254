// The timer of one move slot of the turn timer bar. It is reused from turn to
// turn and counts its time-outs; a real move made while it runs resets the
// count. Main thread only.
#pragma once

#include "engine/event.h"

namespace app {

class MoveTimer {
public:
    // Raised when a move's timer runs out, before its count goes up.
    static inline eng::Event<> OnTimeout;

    bool Active() const { return active_; }
    float Remaining() const { return remaining_; }
    int Timeouts() const { return timeouts_; }

    void Begin(float seconds) {
        active_ = true;
        remaining_ = seconds;
    }
    // The move was made (the count starts again) or ran out.
    void Close(bool timedOut) {
        active_ = false;
        if (!timedOut) timeouts_ = 0;
    }
    // One frame; true in the frame the time runs out (the timer stops).
    bool Tick(float dt) {
        if (!active_) return false;
        remaining_ -= dt;
        if (remaining_ > 0) return false;
        active_ = false;
        remaining_ = 0;
        return true;
    }
    // Counts one time-out; the new count.
    int CountTimeout() { return ++timeouts_; }

private:
    bool active_ = false;
    float remaining_ = 0;
    int timeouts_ = 0;
};

}  // namespace app
