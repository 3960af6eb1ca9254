// The move-timer bar of a match: one move timer per move action of the turn
// owner, the running one counting down on game time. A timer that runs out
// raises MoveTimer::OnTimeout (the turn cycle spends the move), then counts
// the time-out; at the remote settings' time-out limit it ends the match by
// force instead. A timer becoming active frees the board's input.
//
// Online, the local owner's phone sends MOVE_START (2000) before its timer
// starts; for a remote owner the timer waits for the other phone's 2000 or
// its leaving while both phones are connected. Single-player moves are not
// timed: the bar only keeps the moves left.
//
// The time per move follows the local player's kingdom when the bar wakes:
// beginner in kingdoms 0 and 1, intermediate in 2 and 3, expert beyond; the
// first move of a turn adds FirstMoveExtraTime. Main thread only.
#pragma once

#include <vector>

#include "app/battle/MoveTimer.h"
#include "engine/component.h"
#include "engine/event.h"

namespace app {

class PlayerManager;
class RemoteGameplayData;

class TurnTimer : public eng::Component {
public:
    float TimePerMove = 10;
    float FirstMoveExtraTime = 0;

    static float TimePerMoveForKingdom(const RemoteGameplayData& tuning, int kingdom);

    void setPlayerManager(PlayerManager* manager) { manager_ = manager; }

    void SetupTurn();
    void StartMove();
    void AdvanceTimer(int movesLeft, bool timeRanOut);

    const std::vector<MoveTimer>& Timers() const { return timers_; }
    // The slot whose timer runs, or -1.
    int ActiveSlot() const { return activeSlot_; }
    bool WaitingForRemoteStart() const { return waitingForRemote_; }
    int MovesLeftShown() const { return movesLeftShown_; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    ~TurnTimer() override;

private:
    void beginSlot(int slot);
    void onRemoteStart();
    void unsubscribe();

    PlayerManager* manager_ = nullptr;
    std::vector<MoveTimer> timers_;
    int activeSlot_ = -1;
    int pendingSlot_ = -1;
    bool waitingForRemote_ = false;
    bool timed_ = true;
    int movesLeftShown_ = 0;
    eng::HandlerId moveStartHandler_ = 0;
    eng::HandlerId leaveHandler_ = 0;
};

}  // namespace app
