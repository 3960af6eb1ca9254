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

// One per run, held by the application root and attached to its world as a
// service: it keeps the pending start at the hub and the log's
// subscriptions, which end with it.
class ComputerMatch {
public:
    static constexpr const char* kCommand = "match";

    // Starts now in `world`; false with the reason when the game cannot start
    // one yet (no player record, a kingdom outside the enabled ones, a match
    // running). The world's ComputerMatch, when it has one, logs the match.
    static bool Start(eng::World& world, int kingdom, std::string* why = nullptr);

    // Becomes the world's service; the world must go first.
    void attach(eng::World& world);

    // Remembers a start for when the hub has first loaded (-1: none); it
    // goes once, a moment after the hub's cover has lifted.
    void RequestAtHub(int kingdom);
    int pendingKingdom() const { return pending_; }
    static constexpr float kHubSettleSeconds = 0.5f;

    // The console command; once per run, after attach.
    void RegisterCommand();

    // Development aid for scripted runs: at each move of the local player
    // the log names the best swap as a swipe in screen units, e.g.
    // "[ComputerMatch] Move at frame 812: swipe 416 526 to 540 526".
    void LogMoves();

private:
    void onHubLoaded();
    void watchForTheEnd();

    eng::World* world_ = nullptr;
    int pending_ = -1;
    eng::Subscription hub_;
    eng::Subscription flow_;
    eng::Subscription move_;
    eng::Subscription gameOver_;
    eng::Subscription recipe_;
};

}  // namespace app
