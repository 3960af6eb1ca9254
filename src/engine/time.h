// Frame timing as the game reads it. Only the world advances these; game
// code never reads the wall clock for gameplay (the game's own clock
// service is the one exception, for real-time timers).
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    static constexpr double kFixedDeltaTime = 0.02;
    // Scaled deltas are capped so that one long hitch does not run away.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    float deltaTime = 0;  // scaled; inside fixed steps: the fixed step
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;  // number of the frame being run (first = 1)
    bool inFixedStep = false;
};

}  // namespace eng
