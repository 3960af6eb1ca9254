// The move-timer bar of a match: one move timer per move action of the turn
// owner, the running one counting down on game time. A timer that runs out
// raises MoveTimer::OnTimeout (the turn cycle spends the move), then counts
// the time-out; at the remote settings' time-out limit it ends the match by
// force instead. A timer becoming active frees the board's input.
//
// Online, the local owner's phone sends MOVE_START (2000) before its timer
// starts; for a remote owner the timer waits for the other phone's 2000 or
// its leaving while both phones are connected, starts at once while the
// other phone is away, and waits for a 2000 alone while this phone's own
// link is down or being rebuilt. Every 2000 received starts the remote
// owner's next move. Single-player moves are not
// timed: the bar only keeps the moves left.
//
// The time per move follows the local player's kingdom when the bar wakes:
// beginner in kingdoms 0 and 1, intermediate in 2 and 3, expert beyond; the
// first move of a turn adds FirstMoveExtraTime.
//
// Drawn (when the HUD gives it a bar): one segment per move of the turn,
// the first move's on the right, each a fill with a burning fuse at its
// edge that turns to the warning colour below a quarter; a spent move's
// segment drains and sparks. Segments of a longer turn are kept, hidden,
// for the next. The timer icon's pose follows the cues. A campaign level
// shows the moves left and starts the screen pulse at 3 (faster at 2, 1).
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "app/battle/MoveTimer.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace eng {
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace app {

class PlayerManager;
class RemoteGameplayData;

// The bar's pictures, made by the match HUD.
struct TurnTimerBar {
    eng::RectTransform* bar = nullptr;  // segments are laid out across it
    eng::Label* movesLeft = nullptr;    // campaign levels only
    eng::Image* icon = nullptr;         // the timer icon
};

class TurnTimer : public eng::Component, public MatchTurnTimer {
public:
    // A move's segment has started (its countdown runs, the board is free).
    static inline eng::Event<> OnMoveBegun;

    float TimePerMove = 10;
    float FirstMoveExtraTime = 0;

    static float TimePerMoveForKingdom(const RemoteGameplayData& tuning, int kingdom);

    void setPlayerManager(PlayerManager* manager) override { manager_ = manager; }
    void setBar(TurnTimerBar bar);
    static constexpr float kMarginShare = 0.07f;

    void SetupTurn() override;
    void StartMove() override;
    void AdvanceTimer(int movesLeft, bool timeRanOut) override;

    const std::vector<MoveTimer>& Timers() const { return timers_; }
    // The slot whose timer runs, or -1.
    int ActiveSlot() const { return activeSlot_; }
    bool WaitingForRemoteStart() const { return waitingForRemote_; }
    int MovesLeftShown() const { return movesLeftShown_; }
    // Fill of the current move's segment; 0 beyond the bar.
    float CurrentMovePercent() const;
    // The icon's pose: "gameplay_timer_1" (running), _2 (halfway), _3 (hurry).
    const std::string& iconPose() const { return iconPose_; }
    int segmentsShown() const;

    void awake() override;
    void update() override;
    ~TurnTimer() override;

private:
    // What a segment was last drawn from; its pictures only change when
    // this does (or the bar is laid out again).
    struct Drawn {
        bool valid = false;
        float fill = 0;
        bool active = false, draining = false, ended = false;
    };
    struct Segment {
        eng::Ref<eng::GameObject> root;
        eng::Image* fill = nullptr;
        eng::RectTransform* fuse = nullptr;
        eng::ParticleSystem* confirm = nullptr;
        Drawn drawn;
    };
    void beginSlot(int slot);
    void layOut();
    void drawSegments();
    void setPose(const char* pose);
    void onRemoteStart(bool moveStart);

    PlayerManager* manager_ = nullptr;
    std::vector<MoveTimer> timers_;
    int activeSlot_ = -1;
    bool waitingForRemote_ = false;
    bool timed_ = true;
    int movesLeftShown_ = 0;
    TurnTimerBar bar_;
    eng::Ref<eng::GameObject> barRef_;
    std::vector<Segment> segments_;  // in use first, then parked
    // The moves-left label as last drawn.
    bool labelDrawn_ = false;
    int labelShown_ = 0;
    bool labelTimed_ = false;
    std::string iconPose_;
};

}  // namespace app
