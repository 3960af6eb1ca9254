/*
 * Checks that a date-time value converts to and from calendar fields, stays inside its range under
 * arithmetic, and orders by instant. Values are built through fromCivil, which reports success and
 * fills an output, or through utc, and are then read back or compared. No state passes between the
 * tests.
 */
#include "app/data/DateTime.h"

#include <gtest/gtest.h>

namespace {

using app::DateTime;

TEST(DateTime, CivilFieldsRoundTripAcrossTheCalendar) {
    for (const DateTime::Civil& c :
         {DateTime::Civil{1, 1, 1, 0, 0, 0, 0}, DateTime::Civil{2024, 2, 29, 23, 59, 59, 9'999'999},
          DateTime::Civil{9999, 12, 31, 12, 0, 0, 0}}) {
        DateTime t;
        ASSERT_TRUE(DateTime::fromCivil(c, DateTime::Kind::Utc, t));
        const DateTime::Civil back = t.civil();
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.fraction, c.fraction);
    }
    // Seeded with a real date so that a write by a failed conversion would show: 2023 has no 29
    // February and year 0 lies before the first year, so both calls return false and leave the
    // output alone.
    DateTime untouched = DateTime::utc(2000, 1, 1);
    EXPECT_FALSE(DateTime::fromCivil({2023, 2, 29}, DateTime::Kind::Utc, untouched));
    EXPECT_FALSE(DateTime::fromCivil({0, 1, 1}, DateTime::Kind::Utc, untouched));
    EXPECT_EQ(untouched, DateTime::utc(2000, 1, 1));
}

TEST(DateTime, ArithmeticStaysOnTheCalendar) {
    EXPECT_EQ(DateTime::MinValue().addHours(48), DateTime::utc(1, 1, 3));
    EXPECT_EQ(DateTime::utc(2024, 3, 10, 23).addMinutes(90), DateTime::utc(2024, 3, 11, 0, 30));
    // Results outside the range clamp to the nearest end instead of wrapping.
    EXPECT_EQ(DateTime::MinValue().addHours(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::utc(9999, 12, 31).addHours(1e12), DateTime::MaxValue());
    const DateTime noon = DateTime::utc(2024, 3, 10, 12);
    EXPECT_DOUBLE_EQ(noon.addSeconds(90.5).millisecondsSince(noon), 90'500.0);
    EXPECT_DOUBLE_EQ(noon.millisecondsSince(noon.addHours(25)), -90'000'000.0);
}

TEST(DateTime, LocalTimesCompareByTheirInstant) {
    DateTime berlin;
    ASSERT_TRUE(DateTime::fromCivil({2024, 3, 10, 13}, DateTime::Kind::Local, berlin));
    // 13:00 local at 60 minutes ahead is 12:00 UTC, so equality and order go by the instant, not
    // by the civil fields.
    berlin.offsetMinutes = 60;
    EXPECT_EQ(berlin, DateTime::utc(2024, 3, 10, 12));
    EXPECT_LT(berlin, DateTime::utc(2024, 3, 10, 12, 0, 1));
    EXPECT_EQ(berlin.toUtc().kind, DateTime::Kind::Utc);
    EXPECT_EQ(DateTime::Today().civil().hour, 0);
}

}  // namespace
