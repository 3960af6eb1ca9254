/*
 * Pins how dates are read from and written to text. The general parser takes many cultural forms
 * and uses a configured order only for slash dates that could be read two ways, while the
 * round-trip parser takes one exact form. The general format reduces a time to UTC in whole
 * seconds; the round-trip format keeps the fraction, the kind and the offset. Parsing reports
 * failure as an empty optional.
 */
#include "app/data/DateText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::DateTime;
namespace DateText = app::DateText;

struct GeneralCase {
    const char* text;
    std::optional<DateTime> expected;  // nullopt: must not parse
};

class DateTextGeneral : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(DateTextGeneral, ReadsTheFormsOfCommonCultures) {
    const GeneralCase& c = GetParam();
    // The order is passed explicitly, so the results do not depend on the locale of the machine:
    // 1/5/2008 is 5 January here.
    std::optional<DateTime> parsed =
        DateText::parseGeneral(c.text, DateText::SlashOrder::MonthFirst);
    // Must stop the test on a mismatch, since the comparison below dereferences both optionals.
    // Two empty ones count as a match.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
        EXPECT_EQ(*parsed, *c.expected) << c.text;
    }
}

const DateTime kMay1 = DateTime::utc(2008, 5, 1, 8, 30, 52);
const DateTime kAfternoon = DateTime::utc(2024, 3, 10, 14, 2, 0);

// Dots and dashes with the year last mean day first, so 01.05.2008 is 1 May even with the
// month-first setting. In 13/03/2024 the 13 cannot be a month, so the order flips, but 13/13/2024
// fits neither order. With AM or PM the hour follows the 12-hour clock: 12 AM is hour 0, and 13 PM
// is rejected.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTextGeneral,
    ::testing::Values(
        GeneralCase{"2008-05-01T08:30:52Z", kMay1},                          // what we write
        GeneralCase{"2008-05-01T10:30:52+02:00", kMay1},                     // ISO with an offset
        GeneralCase{"2008-05-01T08:30:52.0000000", kMay1},                   // round trip, no zone
        GeneralCase{"2008-05-01 08:30:52", kMay1},                           // sortable
        GeneralCase{"5/1/2008 8:30:52 AM", kMay1},                           // US
        GeneralCase{"3/10/2024 2:02:00 PM", kAfternoon},                     // US afternoon
        GeneralCase{"12/31/2023 12:00:00 AM", DateTime::utc(2023, 12, 31)},  // midnight
        GeneralCase{"05/01/2008 08:30:52", kMay1},  // invariant (month first)
        GeneralCase{"13/03/2024 10:00:00", DateTime::utc(2024, 3, 13, 10)},  // day > 12: UK
        GeneralCase{"01.05.2008 08:30:52", kMay1},                           // German, Russian
        GeneralCase{"1-5-2008 8:30:52", kMay1},                              // Dutch
        GeneralCase{"2008/05/01 8:30:52", kMay1},                            // year first
        GeneralCase{"1/5/2008", DateTime::utc(2008, 1, 5)},                  // date only
        GeneralCase{"  2008-05-01T08:30:52Z ", kMay1},                       // surrounding blanks
        GeneralCase{"", std::nullopt}, GeneralCase{"yesterday", std::nullopt},
        GeneralCase{"2/30/2024 1:00:00 PM", std::nullopt},  // no 30 February
        GeneralCase{"13/13/2024", std::nullopt}, GeneralCase{"0000-01-01T00:00:00Z", std::nullopt},
        GeneralCase{"5/1/2008 13:30:52 PM", std::nullopt}));

TEST(DateText, AmbiguousSlashDatesFollowTheConfiguredOrder) {
    const DateText::SlashOrder dayFirst = DateText::SlashOrder::DayFirst;
    // The month-first cases read this same text as 1 May; only the setting makes it 5 January.
    EXPECT_EQ(DateText::parseGeneral("05/01/2008 08:30:52", dayFirst),
              DateTime::utc(2008, 1, 5, 8, 30, 52));
    // AM/PM is the US form whatever the setting.
    EXPECT_EQ(DateText::parseGeneral("5/1/2008 8:30:52 AM", dayFirst), kMay1);
    EXPECT_EQ(DateText::slashOrderForLocale("en_US.UTF-8"), DateText::SlashOrder::MonthFirst);
    EXPECT_EQ(DateText::slashOrderForLocale("C"), DateText::SlashOrder::MonthFirst);
    EXPECT_EQ(DateText::slashOrderForLocale("fr_FR.UTF-8"), DateText::SlashOrder::DayFirst);
}

TEST(DateText, GeneralFormIsUtcInWholeSecondsAndReadsBack) {
    DateTime local;
    // The last number counts ten-millionths of a second, so 4,000,000 is 0.4 seconds, which the
    // general form drops.
    ASSERT_TRUE(
        DateTime::fromCivil({2024, 3, 10, 23, 30, 5, 4'000'000}, DateTime::Kind::Local, local));
    // Local time is 90 minutes behind UTC, so 23:30:05 on 10 March becomes 01:00:05 on 11 March,
    // carrying the change into the date.
    local.offsetMinutes = -90;
    const std::string text = DateText::formatGeneral(local);
    EXPECT_EQ(text, "2024-03-11T01:00:05Z");
    EXPECT_EQ(DateText::parseGeneral(text), local.truncatedToSeconds());
    EXPECT_EQ(DateText::formatGeneral(DateTime::MinValue()), "0001-01-01T00:00:00Z");
}

TEST(DateText, RoundTripFormKeepsFractionAndKind) {
    // The smallest value has no zone, so its text ends after the seven fraction digits without Z
    // or an offset.
    EXPECT_EQ(DateText::formatRoundTrip(DateTime::MinValue()), "0001-01-01T00:00:00.0000000");
    DateTime t;
    ASSERT_TRUE(DateTime::fromCivil({2024, 2, 29, 0, 0, 0, 1234567}, DateTime::Kind::Local, t));
    t.offsetMinutes = 60;
    const std::string text = DateText::formatRoundTrip(t);
    EXPECT_EQ(text, "2024-02-29T00:00:00.1234567+01:00");
    std::optional<DateTime> back = DateText::parseRoundTrip(text);
    ASSERT_TRUE(back);
    // Kind and offset are checked apart from the ticks, because a parser that converted to UTC
    // would keep the moment but lose the local reading.
    EXPECT_EQ(back->kind, DateTime::Kind::Local);
    EXPECT_EQ(back->offsetMinutes, 60);
    EXPECT_EQ(back->ticks, t.ticks);
    EXPECT_EQ(DateText::parseRoundTrip("2024-02-29T00:00:00.0000000Z")->kind, DateTime::Kind::Utc);
    // Exactly the round-trip form: the general forms do not pass.
    EXPECT_FALSE(DateText::parseRoundTrip("2024-02-29T00:00:00Z"));
    // Text without the seven fraction digits is refused even when it is otherwise valid ISO, and
    // so is the US form.
    EXPECT_FALSE(DateText::parseRoundTrip("2/29/2024 12:00:00 AM"));
}

}  // namespace
