/*
 * Turns stored end dates into a run's state, prices an early finish and guards the harvest payout.
 * The text overload of read() parses and hands over to the date overload.
 */
#include "app/ui/hub/IdleRun.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/data/DateText.h"
#include "engine/log.h"

namespace app {

IdleRunReading IdleRun::read(const std::string& endDate, double runMinutes, const DateTime& now) {
    if (endDate.empty()) return {};
    std::optional<DateTime> end = DateText::parseGeneral(endDate);
    if (!end) {
        eng::Log::warning("[IdleRun] Unreadable idle run end \"" + endDate +
                          "\"; the run counts as finished");
        return {IDLE_GAME_STATE::COLLECT, 0};
    }
    return read(end, runMinutes, now);
}

IdleRunReading IdleRun::read(std::optional<DateTime> end, double runMinutes, const DateTime& now) {
    if (!end) return {};
    const double left = end->millisecondsSince(now);
    if (left <= 0) return {IDLE_GAME_STATE::COLLECT, 0};
    const double length = std::max(runMinutes, 0.0) * 60'000.0;
    // An end 90 minutes away on a 60-minute run reads as 3,600,000 ms.
    return {IDLE_GAME_STATE::TIMER, std::min(left, length)};
}

int IdleRun::finishNowPrice(double millisecondsLeft, double runMinutes, int payout, float ratio) {
    const float length = static_cast<float>(runMinutes * 60.0);
    if (millisecondsLeft <= 0 || length <= 0.0f) return 0;
    const float seconds = static_cast<float>(millisecondsLeft / 1000.0);
    // 90 s left of a 180 s run, payout 25 and ratio 0.5 give 6.25, so the price is 7.
    const float price = std::ceil(seconds / length * static_cast<float>(payout) * ratio);
    if (!std::isfinite(price) || price <= 0.0f) return 0;
    // Capped before the cast, since converting a float beyond int's range is undefined.
    return price >= 2.0e9f ? 2'000'000'000 : static_cast<int>(price);
}

bool IdleHarvest::start(int coins) {
    if (inFlight_) return false;
    inFlight_ = true;
    coins_ = std::max(coins, 0);
    return true;
}

int IdleHarvest::land() {
    // The exchange empties coins_, so later landings pay 0, while inFlight_ stays set until
    // finish().
    return inFlight_ ? std::exchange(coins_, 0) : 0;
}

}  // namespace app
