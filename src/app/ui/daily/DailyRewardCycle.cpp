/*
 * Looks up a day's card animation by counting days from 1, so day 2 reads entry 1; a day outside
 * the cycle gets an empty view.
 */
#include "app/ui/daily/DailyRewardCycle.h"

#include <array>

namespace app::daily {

std::string_view CardAnimation(int day) {
    static constexpr std::array<std::string_view, kDays> names = {
        "Daily_return_coins_1",    "Daily_return_diamonds_1", "Daily_return_coins_2",
        "Daily_return_diamonds_2", "Daily_return_coins_3",    "Daily_return_diamonds_3",
        "Daily_return_diamonds_4"};
    return InCycle(day) ? names[static_cast<std::size_t>(day - 1)] : std::string_view();
}

}  // namespace app::daily
