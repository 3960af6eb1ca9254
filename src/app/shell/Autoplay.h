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

namespace app {

class VirtualGrid;

class Autoplay {
public:
    // Once per run; a skill from 0 (any move) to 1 (the best move). With
    // `bySwipes` each move is a swipe of the pointer across the two cells
    // (down, two moves, up over five frames), as a person's finger makes it.
    static void Enable(float skill, bool bySwipes = false);
    static bool Enabled() { return enabled_; }
    static float Skill() { return skill_; }

private:
    static void onMoveBegun();
    static void watchBoard();
    static void pumpSwipe();

    static inline bool enabled_ = false;
    static inline float skill_ = 0.5f;
    static inline int startedTurn_ = -1;
    static inline const void* startedFor_ = nullptr;
    static inline VirtualGrid* board_ = nullptr;
    static inline int settled_ = 0;
    static inline bool bySwipes_ = false;
    // The swipe under way: its frame within the gesture (-1: none) and ends.
    static inline int swipeStep_ = -1;
    static inline float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
};

}  // namespace app
