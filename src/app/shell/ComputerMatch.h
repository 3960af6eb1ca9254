// A developer's way into a match against the computer in a chosen kingdom,
// kept beside the hub's play button. It takes the same road the
// matchmaking screen takes once it has its two players: the kingdom is
// stored on the player, online play is switched off for the match, the
// local and the computer player are made as a match against the computer
// makes them, and MATCHMAKING_TO_GAMEPLAY loads the kingdom's scene behind
// the cover, whose first turn opens with the coin toss.
//
// Two doors: `quilogrubble --match <kingdom>` asks for it at start-up (the
// match starts when the hub has first loaded), and the console command
// `match <kingdom>` starts one from wherever the game is once the start-up
// load is done.
#pragma once

#include <cstdint>
#include <string>

#include "engine/subscription.h"

namespace eng {
class World;
}

namespace app {

class ComputerMatch {
public:
    static constexpr const char* kCommand = "match";

    // Starts one in `world` now; false with the reason when the game cannot
    // start one yet (no player record, a kingdom outside the enabled ones, a
    // match running).
    static bool Start(eng::World& world, int kingdom, std::string* why = nullptr);

    // Remembers a start for when the hub has first loaded (-1: none); it
    // goes once, a moment after the hub's cover has lifted.
    static void RequestAtHub(eng::World& world, int kingdom);
    static int pendingKingdom() { return pending_; }
    static constexpr float kHubSettleSeconds = 0.5f;

    // The console command, for the run's world; once per run.
    static void RegisterCommand(eng::World& world);

    // Development aid for scripted runs: at each move of the local player
    // the log names the best swap as a swipe in screen units, e.g.
    // "[ComputerMatch] Move at frame 812: swipe 416 526 to 540 526".
    static void LogMoves(eng::World& world);

private:
    static void onHubLoaded(eng::World& world);

    static inline int pending_ = -1;
    static inline eng::Subscription hub_;
    static inline eng::Subscription move_;
};

}  // namespace app
