// The least the shell, the board and the turn cycle need of the two-sided
// likes meter: the PvP and tutorial roots start it on their first frame
// (Initialize: it follows both players' likes from then on); each change of
// a total moves that player's bar over FillDuration seconds and raises
// OnLikeMeterFillFinish when the fill ends. At the match's end a local
// winner's end sequence raises END_GAME_OPEN after WinSequenceDuration.
// While it destroys its end-of-match hearts, a board check that finds
// nothing hands over to it instead of the view's idle step. The bars'
// pictures and the hearts replace this.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/ShellStandIn.h"
#include "engine/event.h"

namespace app {

class Player;

class LikeMeter : public InitializedStandIn {
public:
    // Raised when a fill animation ends (not at the end animation).
    static inline eng::Event<> OnLikeMeterFillFinish;

    float FillDuration = 0.5f;
    float WinSequenceDuration = 2.0f;

    ~LikeMeter() override;
    static LikeMeter* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;
    void update() override;
    void Initialize() override;

    void LocalPlayerUpdateFillBar() { startFill(); }
    void RemotePlayerUpdateFillBar() { startFill(); }
    bool IsFilling() const { return fillLeft_ > 0; }
    bool PlayingWinSequence() const { return winLeft_ > 0; }

    bool IsDestroyingHearts() const { return destroyingHearts_; }
    void setDestroyingHearts(bool destroying) { destroyingHearts_ = destroying; }
    // The board has settled while the hearts go: the next heart goes.
    virtual void CheckEndGameIdleActions() { ++endGameIdleChecks_; }
    int endGameIdleChecks() const { return endGameIdleChecks_; }

private:
    void startFill() { fillLeft_ = FillDuration > 0 ? FillDuration : 1e-6f; }
    void onGameOver();
    void unsubscribe();

    static inline LikeMeter* instance_ = nullptr;
    float fillLeft_ = 0;
    float winLeft_ = 0;
    // Weak: the players may go before the meter.
    std::vector<std::pair<std::weak_ptr<Player>, eng::HandlerId>> scoreHandlers_;
    eng::HandlerId gameOverHandler_ = 0;
    bool destroyingHearts_ = false;
    int endGameIdleChecks_ = 0;
};

}  // namespace app
