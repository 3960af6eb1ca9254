// Keyed one-shot timers on unscaled time: "run this after so many seconds",
// stored under a string id so a later call can replace or cancel it. They
// keep counting while the game's time scale is 0 (the scheduler is the
// paused-aware counterpart).
//
// The sweep runs once per frame on the unscaled tick and visits the timers
// present when it starts, newest first: each counts down, fires once when it
// reaches 0 or less (time beyond the delay is dropped) and is removed. A timer
// started by an action waits for the next sweep; a timer stopped by an action
// is not visited; an action that restarts its own id leaves only the new one.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pw {

class Timer {
public:
    static constexpr std::string_view _DEFAULT_ID = "def";

    // Returns the id the timer was stored under: `id`, or "def" + a running
    // number when it is empty. A pending timer with that id is dropped first,
    // without running. A delay of 0 or less fires in the next sweep.
    static std::string start(std::function<void()> complete, float seconds,
                             std::string_view id = {});
    // Drops the pending timer with this id without running it; unknown ids
    // are ignored.
    static void stop(std::string_view id);

    // How many timers are pending (diagnostics and tests).
    static std::size_t pendingCount();
    // Drops every pending timer without running it and goes back to the
    // state before first use, unsubscribed: the reset between two matches of
    // a tool that plays several in one process.
    static void ClearAll();
    // ClearAll.
    static void resetForTests();
};

}  // namespace pw
