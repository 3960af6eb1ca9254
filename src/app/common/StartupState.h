// The start-up screen's states, and the one the next start-up screen opens
// in. Kept below every area so the network can send the player back to the
// start-up screen's error panel without knowing the screen.
#pragma once

#include <cstdint>

namespace app {

enum class InitScreenState : std::int32_t {
    None = 0,
    Start = 1,
    MinConnectTime = 2,
    ReadyToConnect = 3,
    MinLoadTime = 4,
    ReadyToLoad = 5,
    FacebookLogin = 6,
    ErrorTriggered = 7,
    Error = 8,
};

struct StartupState {
    // The state the next start-up screen begins in.
    static inline InitScreenState OpenToState = InitScreenState::Start;
};

}  // namespace app
