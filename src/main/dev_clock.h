// A developer's clock for scripted runs: "--clock-rate R" makes the game's
// UTC clock run R times as fast as frame time (so a one-minute idle run
// ends after a second of frames at 60x), and "--clock-offset-hours H"
// starts it H hours after the device clock (a daily reward then comes due).
// Both are read with frame time, so a script at a fixed --dt sees the same
// clock in every run. Without either option the device clock is used.
#pragma once

#include <string>
#include <vector>

#include "app/data/Clock.h"

namespace eng {
class World;
}

namespace qg {

struct ClockOptions {
    double rate = 1;
    double offsetHours = 0;
    bool any = false;
};

// Removes both options from args; a value that is not a number (or a rate
// of 0 or less) sets `error`.
ClockOptions takeClockOptions(std::vector<std::string>& args, std::string* error);
std::string clockOptionUsage();

class DevClock final : public app::Clock {
public:
    DevClock(const eng::World& world, ClockOptions options);
    app::DateTime UtcNow() const override;

private:
    const eng::World* world_;
    ClockOptions options_;
    app::DateTime start_;
};

}  // namespace qg
