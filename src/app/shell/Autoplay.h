// A player who moves by itself, for tests and soaks of online play: at the
// start of each of the local player's turns the computer opponent's turn
// routine runs for the local player, with the computer's choice of swap at
// the given skill, but every swap goes through the board's own swipe path
// and every recipe through its button, so the match is otherwise exactly
// the one a person plays (an online match sends them as a person's would).
//
// Each settled move of any match is logged with the board's state hash,
// numbered from the match's start until its end is decided, so that two
// phones' logs can be compared: "[Autoplay] Settled 12 hash 0123456789abcdef".
#pragma once

#include <cstdint>

#include "engine/subscription.h"

namespace eng {
class World;
}

namespace app {

class VirtualGrid;

class Autoplay {
public:
    // For the rest of the run (or this object's life); a skill from 0 (any
    // move) to 1 (the best move). With `bySwipes` each move is a swipe of
    // the pointer across the two cells (down, two moves, up over five
    // frames), as a person's finger makes it. The matches it plays are
    // those of `world`.
    Autoplay(eng::World& world, float skill, bool bySwipes = false);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    float Skill() const { return skill_; }

private:
    void onMoveBegun();
    void watchBoard();
    void pumpSwipe();

    eng::World& world_;
    float skill_ = 0.5f;
    bool bySwipes_ = false;
    int startedTurn_ = -1;
    const void* startedFor_ = nullptr;
    bool startedExtended_ = false;
    VirtualGrid* board_ = nullptr;
    int settled_ = 0;
    // The swipe under way: its frame within the gesture (-1: none) and ends.
    int swipeStep_ = -1;
    float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
    eng::Subscription move_, flow_, update_, boardSettled_;
};

}  // namespace app
