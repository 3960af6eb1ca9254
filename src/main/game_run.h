// One run of the game: services, backend, scene, loop, shutdown.
#pragma once

#include <string>

#include "engine/backend/input_script.h"
#include "engine/backend/run_options.h"
#include "main/dev_clock.h"

namespace qg {

// The game's own options (see match_option.h).
struct DevOptions {
    int matchKingdom = -1;  // a match against the computer there once the hub loads
    long long seed = -1;    // every random stream fixed
    bool moveLog = false;
    ClockOptions clock;           // the device clock unless set
    float autoplaySkill = -1;     // the local player moves by itself at this skill
    bool autoplaySwipes = false;  // ... by swipes of the pointer
    std::string autoRematch;      // "ask", "accept" or "decline": the rematch by itself
    int findPlayerKingdom = -1;   // the online search there once the hub loads
    int notchPixels = -1;         // a screen notch that tall over the top edge
};

// Exit code: 0 normal stop, 1 a script check or screenshot failed.
int runGame(const eng::RunOptions& options, eng::InputScript script, const std::string& argv0,
            const DevOptions& dev = {});

}  // namespace qg
