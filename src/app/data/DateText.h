// Date texts of the save records.
//
// Two forms are written:
//   general    "2024-05-01T08:30:52Z": timer end dates and save time stamps;
//              whole seconds, UTC, the same on every device whatever its
//              language, so a file moved between phones reads back the same.
//   round trip "2024-05-01T00:00:00.0000000+02:00" (".NET-style O": seven
//              fraction digits, then Z, an offset, or nothing for an
//              unspecified time): quest creation and avatar-editor dates.
//
// Reading is lenient for the general form so that older files still load:
// besides the two forms above it takes the general date-and-time texts of the
// common device cultures, e.g. "5/1/2008 8:30:52 AM" (US), "01/05/2008
// 08:30:52" (UK, France, Spain), "01.05.2008 08:30:52" (Germany, Russia),
// "1-5-2008 8:30:52" (Netherlands), "2008/05/01 8:30:52", with or without
// seconds or the time. A slash date without AM/PM whose order the numbers do
// not settle is read with `slashOrder` (month first, as the invariant culture
// writes it, unless set otherwise).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/data/DateTime.h"

namespace app::DateText {

enum class SlashOrder { MonthFirst, DayFirst };

// The stable general form of a time, converted to UTC and cut to seconds.
std::string formatGeneral(const DateTime& time);
// The round-trip form "O".
std::string formatRoundTrip(const DateTime& time);

// Lenient: any form listed above. Texts without a zone are unspecified.
// A slash date whose day and month could be either way round reads in
// `order` (the game's own dates are month first).
std::optional<DateTime> parseGeneral(std::string_view text,
                                     SlashOrder order = SlashOrder::MonthFirst);
// Exactly the round-trip form, with its kind kept.
std::optional<DateTime> parseRoundTrip(std::string_view text);

// Day first for every locale but the US-style ones and the POSIX default.
SlashOrder slashOrderForLocale(std::string_view posixLocale);

}  // namespace app::DateText
