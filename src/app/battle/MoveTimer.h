// The timer of one move slot of the turn timer bar. It is reused from turn to
// turn and counts its time-outs; a real move made while it runs resets the
// count. Its fill (1 full, 0 empty) is the time left; a spent move drains
// what is left at a speed that starts at ADVANCE_TIMER_SPEED fill a second
// and grows by ADVANCE_TIMER_ACCELERATION a second, so a full segment
// empties in about a quarter of a second. The halfway and warning cues are
// raised once per countdown, when the fill drops below a half and a quarter
// (a frame that skips past both raises only the warning). Main thread only.
#pragma once

#include <algorithm>

#include "app/match/MatchTurnTimer.h"
#include "engine/event.h"

namespace app {

class MoveTimer {
public:
    static constexpr float ADVANCE_TIMER_SPEED = 2;
    static constexpr float ADVANCE_TIMER_ACCELERATION = 20;
    static constexpr float FUSE_CUTOFF = 0.01f;

    // Raised when a move's timer runs out, before its count goes up.
    static inline eng::Event<>& OnTimeout = MatchTurnTimer::OnMoveTimeout;
    static inline eng::Event<> OnTimerHalfway;
    static inline eng::Event<> OnTimerWarning;

    bool Active() const { return active_; }
    float Remaining() const { return remaining_; }
    int Timeouts() const { return timeouts_; }
    float MovePercent() const { return fill_; }
    bool Draining() const { return draining_; }
    bool Ended() const { return ended_; }

    // A new turn: full and idle.
    void Reset() {
        active_ = draining_ = ended_ = false;
        fill_ = 1;
        remaining_ = 0;
    }
    void Begin(float seconds) {
        active_ = true;
        draining_ = ended_ = false;
        remaining_ = seconds;
        duration_ = seconds;
        fill_ = 1;
        flagHalfway_ = flagWarning_ = true;
    }
    // The move was made (the count starts again) or ran out; what is left drains.
    void Close(bool timedOut) {
        active_ = false;
        if (!timedOut) timeouts_ = 0;
        if (fill_ > 0 && !ended_) {
            draining_ = true;
            drainSpeed_ = ADVANCE_TIMER_SPEED;
        } else {
            ended_ = true;
        }
    }
    // Parked by a shorter turn: hidden, no drain.
    void End() {
        active_ = draining_ = false;
        ended_ = true;
        fill_ = 0;
    }
    // One frame; true in the frame the time runs out (the timer stops).
    bool Tick(float dt) {
        if (draining_) {
            fill_ = std::max(0.0f, fill_ - dt * drainSpeed_);
            drainSpeed_ += dt * ADVANCE_TIMER_ACCELERATION;
            if (fill_ <= 0) {
                draining_ = false;
                ended_ = true;
            }
            return false;
        }
        if (!active_) return false;
        remaining_ -= dt;
        fill_ = duration_ > 0 ? std::clamp(remaining_ / duration_, 0.0f, 1.0f) : 0;
        if (fill_ > 0.25f && fill_ < 0.5f && flagHalfway_) {
            flagHalfway_ = false;
            OnTimerHalfway.raise();
        }
        if (fill_ < 0.25f && flagWarning_) {
            flagWarning_ = false;
            flagHalfway_ = false;
            OnTimerWarning.raise();
        }
        if (remaining_ > 0) return false;
        active_ = false;
        remaining_ = 0;
        fill_ = 0;
        ended_ = true;
        return true;
    }
    // Counts one time-out; the new count.
    int CountTimeout() { return ++timeouts_; }

private:
    bool active_ = false;
    bool draining_ = false;
    bool ended_ = false;
    bool flagHalfway_ = true;
    bool flagWarning_ = true;
    float remaining_ = 0;
    float duration_ = 0;
    float fill_ = 1;
    float drainSpeed_ = ADVANCE_TIMER_SPEED;
    int timeouts_ = 0;
};

}  // namespace app
