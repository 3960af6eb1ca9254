// The seven-day return reward's fixed table: which days pay diamonds (2, 4,
// 6 and 7; the others coins), the card picture of each day, and how the
// days follow one another (after day 7 comes day 1).
#pragma once

#include <string_view>

namespace app::daily {

inline constexpr int kDays = 7;

constexpr bool InCycle(int day) {
    return day >= 1 && day <= kDays;
}
constexpr bool PaysDiamonds(int day) {
    return day == 2 || day == 4 || day == 6 || day == 7;
}
// `offset` days after `day` (a day of the cycle), counted round the cycle.
constexpr int DayAfter(int day, int offset) {
    return (day - 1 + offset) % kDays + 1;
}
// The card's animation name ("Daily_return_coins_1" ...); "" off the cycle.
std::string_view CardAnimation(int day);

}  // namespace app::daily
