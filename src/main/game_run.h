// One run of the game: services, backend, scene, loop, shutdown.
#pragma once

#include <string>

#include "engine/backend/input_script.h"
#include "engine/backend/run_options.h"

namespace qg {

// Exit code: 0 normal stop, 1 a script check or screenshot failed.
// matchKingdom >= 0: a match against the computer there once the hub loads.
int runGame(const eng::RunOptions& options, eng::InputScript script, const std::string& argv0,
            int matchKingdom = -1);

}  // namespace qg
