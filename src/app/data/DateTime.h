// A calendar date and time as the save records keep it: 100 ns ticks from
// 0001-01-01 00:00 with a kind (unspecified, UTC, or local with the offset
// that applied). The records store dates as text (DateText.h); this is what
// the text stands for.
//
// Comparisons and arithmetic work on the instant: a local time is moved to UTC
// by its offset, an unspecified one counts as UTC (every timer date the game
// writes is a UTC time).
#pragma once

#include <compare>
#include <cstdint>

namespace app {

struct DateTime {
    enum class Kind : std::uint8_t { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    struct Civil {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        std::int64_t fraction = 0;  // ticks below one second, 0..9'999'999
    };

    std::int64_t ticks = 0;  // clock time as written (local clock time for Local)
    Kind kind = Kind::Unspecified;
    int offsetMinutes = 0;  // Local only: local clock time minus UTC

    // 0001-01-01 00:00:00, unspecified.
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    // A field out of range (month 13, 30 February, year 0) gives false and
    // leaves out untouched.
    static bool fromCivil(const Civil& civil, Kind kind, DateTime& out);
    static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The device clock.
    static DateTime UtcNow();
    // Today's local date at midnight, with the device's offset.
    static DateTime Today();

    Civil civil() const;
    // Ticks of the instant in UTC.
    std::int64_t utcTicks() const;
    // The same instant as a UTC time.
    DateTime toUtc() const;

    // Whole seconds are kept exactly; the result is clamped to the calendar.
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const { return addSeconds(minutes * 60.0); }
    DateTime addHours(double hours) const { return addSeconds(hours * 3600.0); }
    DateTime truncatedToSeconds() const;
    // This instant minus `earlier`, in milliseconds (negative when it lies before).
    double millisecondsSince(const DateTime& earlier) const {
        return static_cast<double>(utcTicks() - earlier.utcTicks()) / 10'000.0;
    }

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.utcTicks() == b.utcTicks();
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.utcTicks() <=> b.utcTicks();
    }
};

}  // namespace app
