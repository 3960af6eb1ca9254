// Where the game reads the current UTC time. The timers hold it as a
// dependency so tests (and the debug console) can set the time; the game
// runs on the device clock.
#pragma once

#include "app/data/DateTime.h"

namespace app {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override { return DateTime::UtcNow(); }
    // One for everyone who was given none.
    static const SystemClock& shared() {
        static const SystemClock clock;
        return clock;
    }
};

// Stands still until set or advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now = DateTime::utc(2024, 1, 1)) : now_(now.toUtc()) {}
    DateTime UtcNow() const override { return now_; }
    void set(DateTime now) { now_ = now.toUtc(); }
    void advanceSeconds(double seconds) { now_ = now_.addSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace app
