/*
 * Converts between calendar fields and a count of 100 ns ticks, with std::chrono doing the
 * calendar work. fromCivil checks the fields and builds the ticks, and civil splits them again;
 * both shift by unixEpochDays because chrono counts days from 1970. Clock time and offset stay
 * apart until utcTicks combines them. toUtc and addSeconds keep their results within years 1 to
 * 9999.
 */
#include "app/data/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace app {

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;

// Days from 0001-01-01 to 1970-01-01.
std::int64_t unixEpochDays() {
    static const std::int64_t days =
        -chr::sys_days(chr::year{1} / chr::January / 1).time_since_epoch().count();
    return days;
}

std::int64_t maxTicks() {
    static const std::int64_t ticks = [] {
        DateTime::Civil last{9999, 12, 31, 23, 59, 59, DateTime::kTicksPerSecond - 1};
        DateTime out;
        DateTime::fromCivil(last, DateTime::Kind::Unspecified, out);
        return out.ticks;
    }();
    return ticks;
}

// Moving to UTC can leave the calendar: 0001-01-01 01:00 at +02:00 lies one hour below zero and
// becomes 0.
std::int64_t clampTicks(std::int64_t ticks) {
    if (ticks < 0) return 0;
    return ticks > maxTicks() ? maxTicks() : ticks;
}

}  // namespace

bool DateTime::fromCivil(const Civil& c, Kind kind, DateTime& out) {
    if (c.year < 1 || c.year > 9999) return false;
    const chr::year_month_day ymd{chr::year{c.year}, chr::month{static_cast<unsigned>(c.month)},
                                  chr::day{static_cast<unsigned>(c.day)}};
    if (c.month < 1 || c.month > 12 || c.day < 1 || !ymd.ok()) return false;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 ||
        c.second > 59 || c.fraction < 0 || c.fraction >= kTicksPerSecond)
        return false;
    const std::int64_t days = chr::sys_days(ymd).time_since_epoch().count() + unixEpochDays();
    out.ticks =
        days * kTicksPerDay +
        (static_cast<std::int64_t>(c.hour) * 3600 + c.minute * 60 + c.second) * kTicksPerSecond +
        c.fraction;
    out.kind = kind;
    out.offsetMinutes = 0;
    return true;
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second) {
    DateTime out;
    fromCivil({year, month, day, hour, minute, second, 0}, Kind::Utc, out);
    return out;
}

DateTime DateTime::MaxValue() {
    return DateTime{maxTicks(), Kind::Unspecified, 0};
}

DateTime DateTime::UtcNow() {
    const auto now = chr::time_point_cast<chr::microseconds>(chr::system_clock::now());
    const std::int64_t micros = now.time_since_epoch().count();
    // A microsecond is ten ticks, so the seventh fraction digit is 0.
    return DateTime{unixEpochDays() * kTicksPerDay + micros * 10, Kind::Utc, 0};
}

DateTime DateTime::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime out;
    fromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0, 0}, Kind::Local,
              out);
    // The offset of midnight itself can differ from now's across a clock change.
    std::tm midnight = local;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    // -1 makes mktime work out whether summer time applies at midnight instead of reusing the
    // present moment's flag.
    midnight.tm_isdst = -1;
    std::time_t at = std::mktime(&midnight);
    std::tm check{};
    localtime_r(&at, &check);
    out.offsetMinutes = static_cast<int>(check.tm_gmtoff / 60);
    return out;
}

DateTime::Civil DateTime::civil() const {
    // Division rounds toward zero, so the split relies on ticks not being negative.
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    const chr::year_month_day ymd{chr::sys_days{chr::days{days - unixEpochDays()}}};
    Civil c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.fraction = rest % kTicksPerSecond;
    rest /= kTicksPerSecond;
    // For 08:30:52 rest is 30652: % 60 gives 52, / 60 % 60 gives 30, and / 3600 gives 8.
    c.second = static_cast<int>(rest % 60);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.hour = static_cast<int>(rest / 3600);
    return c;
}

// 10:00 with an offset of 120 gives 08:00. The result is not clamped, so comparisons stay exact at
// the calendar's ends.
std::int64_t DateTime::utcTicks() const {
    return kind == Kind::Local ? ticks - offsetMinutes * kTicksPerMinute : ticks;
}

DateTime DateTime::toUtc() const {
    return DateTime{clampTicks(utcTicks()), Kind::Utc, 0};
}

DateTime DateTime::addSeconds(double seconds) const {
    const double whole = std::trunc(seconds);
    const double limit = 3.2e11;  // beyond the calendar either way
    DateTime out = *this;
    // Written as a negated test so that NaN, which fails every comparison, also enters this
    // branch; it then ends at tick 0 like a huge negative value.
    if (!(std::fabs(whole) < limit)) {
        out.ticks = seconds > 0 ? maxTicks() : 0;
        return out;
    }
    // Whole seconds are multiplied as integers because a double of this size cannot hold every
    // tick. The limit keeps the product below 3.2e18, so adding the present ticks, about 3.16e18
    // at most, still fits 64 bits.
    const auto wholeTicks = static_cast<std::int64_t>(whole) * kTicksPerSecond;
    const auto fracTicks = static_cast<std::int64_t>(std::llround((seconds - whole) * 1e7));
    out.ticks = clampTicks(ticks + wholeTicks + fracTicks);
    return out;
}

DateTime DateTime::truncatedToSeconds() const {
    DateTime out = *this;
    out.ticks -= ticks % kTicksPerSecond;
    return out;
}

}  // namespace app
