// The idle minigame's arithmetic, apart from the sign that shows it: what a
// kingdom's run looks like at a given moment, what finishing it now costs,
// and the one-payout guard of a harvest whose coins are still flying.
//
// The stored end date is the only state of a run. Read against the clock:
// no date, no run; the end reached, the harvest waits; otherwise the run
// goes on with the time to its end, never more than one run's length. A
// clock set back before the run began is still a running run (showing its
// full length), not a finished one: turning the device clock back must not
// pay a harvest early.
#pragma once

#include <optional>
#include <string>

#include "app/data/DateTime.h"

namespace app {

enum class IDLE_GAME_STATE : int { SEASONING = 0, TIMER = 1, COLLECT = 2 };

struct IdleRunReading {
    IDLE_GAME_STATE state = IDLE_GAME_STATE::SEASONING;
    double millisecondsLeft = 0;  // TIMER only
};

class IdleRun {
public:
    // `endDate` as stored (empty: no run); an unreadable date counts as a
    // finished run, with a log line: its seasonings were paid.
    static IdleRunReading read(const std::string& endDate, double runMinutes, const DateTime& now);
    static IdleRunReading read(std::optional<DateTime> end, double runMinutes, const DateTime& now);

    // Diamonds to finish now: ceiling of left / length x payout x ratio, in
    // float. Never below 0 (a run already over costs nothing, and a
    // negative factor never turns into a credit).
    static int finishNowPrice(double millisecondsLeft, double runMinutes, int payout, float ratio);

    // "+20": the collect sign's amount.
    static std::string payoutText(int coins) { return "+" + std::to_string(coins); }
};

// One harvest at a time: started when the coins take off, paid once when
// the first lands, over when the last has landed. A second harvest asked
// for while coins fly is refused.
class IdleHarvest {
public:
    bool start(int coins);
    // The coins to credit now: the payout at the first landing, 0 after.
    int land();
    void finish() { inFlight_ = false, coins_ = 0; }
    bool inFlight() const { return inFlight_; }

private:
    bool inFlight_ = false;
    int coins_ = 0;
};

}  // namespace app
