// The end screen's rematch control: a vote for a rematch against the
// person just played, its sauce price, and the start of the rematch.
//
// A vote sends 5000 while the match is still online; the opponent's 5000
// answers it, and the host of the two then sends the new match's 1001. When
// the hub reports the new match started, the price is paid (unless sauce is
// unlimited or this is a challenge) and the shell is sent back to gameplay
// (REMATCHING_TO_GAMEPLAY). A vote without enough sauce sends nothing and
// opens the sauce purchase prompt instead. Cancel withdraws (5001) a vote
// this side sent, and sends nothing without one.
#pragma once

#include <string>

#include "engine/event.h"

namespace eng {
class Button;
class Label;
class World;
}  // namespace eng

namespace app {

class RematchButton {
public:
    enum class RematchButtonState { None = 0, Idle = 1, Rematching = 2, Disabled = 3 };
    static constexpr const char* kRematchKey = "endgame_rematch";
    static constexpr const char* kCancelKey = "endgame_rematch_cancel";

    // The end screen's world: its online hub and its database.
    explicit RematchButton(eng::World& world);
    ~RematchButton();
    RematchButton(const RematchButton&) = delete;
    RematchButton& operator=(const RematchButton&) = delete;

    eng::Button* button = nullptr;
    eng::Label* label = nullptr;

    RematchButtonState State() const { return state_; }
    bool IsRematching() const { return state_ == RematchButtonState::Rematching; }
    void SetState(RematchButtonState state);
    // Rematching: withdraws; Idle: the price test, then the vote.
    void Click(int cost);
    void Rematch(int cost);
    void Cancel();
    void Disable() { SetState(RematchButtonState::Disabled); }
    // The hub's new match has started: pay and go back to gameplay (once).
    void OnMatchStart();

    bool Voted() const { return voted_; }
    int MatchCost() const { return matchCost_; }

private:
    eng::World& world_;
    int matchCost_ = 0;
    bool voted_ = false;
    bool started_ = false;
    RematchButtonState state_ = RematchButtonState::None;
    eng::Subscription matchStart_;  // last: ends before the state it changes
};

}  // namespace app
