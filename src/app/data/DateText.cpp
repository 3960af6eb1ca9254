/*
 * Turns DateTime values into the two stored text forms and reads them back. A reader matches the
 * text against a regular expression, puts the captured digits into a DateTime::Civil and lets
 * DateTime::fromCivil check the date; a zone, where the form has one, is applied last. The lenient
 * reader tries the ISO shape first and the device-culture shapes second. Failure is an empty
 * optional, and the patterns are built on first use and then reused.
 */
#include "app/data/DateText.h"

#include <cctype>
#include <cstdio>
#include <regex>

namespace app::DateText {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// An optional group that took no part in the match gives the fallback, so a date without a time
// reads as midnight. The patterns capture at most four digits here, so the value cannot overflow.
int number(const std::csub_match& m, int fallback = 0) {
    if (!m.matched) return fallback;
    int value = 0;
    for (auto it = m.first; it != m.second; ++it)
        value = value * 10 + (*it - '0');
    return value;
}

// Digits after the decimal point as ticks (up to seven digits).
std::int64_t fraction(const std::csub_match& m) {
    if (!m.matched) return 0;
    std::int64_t value = 0;
    int digits = 0;
    for (auto it = m.first; it != m.second; ++it, ++digits)
        value = value * 10 + (*it - '0');
    // Pads to seven digits: ".5" starts as 5 and six multiplications make it 5,000,000 ticks, half
    // a second.
    for (; digits < 7; ++digits)
        value *= 10;
    return value;
}

// "Z", "+02:00", "-0530" or nothing.
bool applyZone(const std::csub_match& zone, DateTime& out) {
    if (!zone.matched) return true;
    const std::string z = zone.str();
    if (z == "Z" || z == "z") {
        out.kind = DateTime::Kind::Utc;
        return true;
    }
    const int hours = (z[1] - '0') * 10 + (z[2] - '0');
    // The minutes start at index 4 in "+02:00" and at index 3 in "-0530", which gives -(5 * 60 +
    // 30) = -330. The clock time in out is not shifted.
    const std::size_t m = z.size() == 6 ? 4 : 3;
    const int minutes = (z[m] - '0') * 10 + (z[m + 1] - '0');
    if (hours > 14 || minutes > 59) return false;
    out.kind = DateTime::Kind::Local;
    out.offsetMinutes = (z[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

int fullYear(const std::csub_match& m) {
    const int year = number(m);
    if (m.length() > 2) return year;
    // 29 becomes 2029 and 30 becomes 1930. The digit count is tested above, so "0024" stays year
    // 24.
    return year < 30 ? 2000 + year : 1900 + year;  // the usual two-digit window
}

std::optional<DateTime> parseIso(std::string_view text) {
    static const std::regex iso(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?)?)"
        R"(\s*(Z|z|[+-]\d{2}:?\d{2})?$)");
    std::cmatch m;
    if (!std::regex_match(text.begin(), text.end(), m, iso)) return std::nullopt;
    DateTime out;
    const DateTime::Civil civil{number(m[1]), number(m[2]), number(m[3]),  number(m[4]),
                                number(m[5]), number(m[6]), fraction(m[7])};
    if (!DateTime::fromCivil(civil, DateTime::Kind::Unspecified, out)) return std::nullopt;
    // Must follow fromCivil, which resets kind and offset and would wipe the zone.
    if (!applyZone(m[8], out)) return std::nullopt;
    return out;
}

std::optional<DateTime> parseCulture(std::string_view text, SlashOrder order) {
    // The back-reference makes both separators equal, so "1/5-2008" is refused.
    static const std::regex culture(
        R"(^(\d{1,4})([/.\-])(\d{1,2})\2(\d{1,4})\.?)"
        R"((?:\s+(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?(?:\s*([AaPp])\.?\s?[Mm]\.?)?)?$)");
    std::cmatch m;
    if (!std::regex_match(text.begin(), text.end(), m, culture)) return std::nullopt;
    const bool twelveHour = m[8].matched;
    int year = 0, month = 0, day = 0;
    const int a = number(m[1]), b = number(m[3]);
    if (m[1].length() == 4) {
        year = a, month = b, day = number(m[4]);
    } else {
        if (m[4].length() == 3) return std::nullopt;
        year = fullYear(m[4]);
        // Dots and dashes mean day first: "01.05.2008" is 1 May. With slashes, AM/PM means month
        // first; otherwise a number above 12 must be the day, as in "25/12/2008", and order
        // settles the rest.
        bool dayFirst = m[2].str() != "/";
        if (!dayFirst) {
            if (twelveHour)
                dayFirst = false;
            else if (a > 12)
                dayFirst = true;
            else if (b > 12)
                dayFirst = false;
            else
                dayFirst = order == SlashOrder::DayFirst;
        }
        day = dayFirst ? a : b;
        month = dayFirst ? b : a;
    }
    int hour = number(m[5]);
    if (twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = m[8].str() == "P" || m[8].str() == "p";
        // 12 AM becomes 0, 12 PM stays 12 and 8 PM becomes 20.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    DateTime out;
    const DateTime::Civil civil{year, month, day, hour, number(m[6]), number(m[7]), 0};
    if (!DateTime::fromCivil(civil, DateTime::Kind::Unspecified, out)) return std::nullopt;
    return out;
}

}  // namespace

std::string formatGeneral(const DateTime& time) {
    // 10:30 at +02:00 is written as 08:30Z; an unspecified time gets the Z without a shift.
    const DateTime::Civil c = time.toUtc().civil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

std::string formatRoundTrip(const DateTime& time) {
    const DateTime::Civil c = time.civil();
    char text[48];
    int n =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month,
                      c.day, c.hour, c.minute, c.second, static_cast<long long>(c.fraction));
    std::string out(text, static_cast<std::size_t>(n));
    if (time.kind == DateTime::Kind::Utc) {
        out += 'Z';
    } else if (time.kind == DateTime::Kind::Local) {
        const int offset = time.offsetMinutes;
        // The sign is split off because -330 / 60 and -330 % 60 would both be negative; this way
        // -330 prints as "-05:30".
        const int magnitude = offset < 0 ? -offset : offset;
        std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        out += text;
    }
    return out;
}

std::optional<DateTime> parseGeneral(std::string_view text, SlashOrder order) {
    text = trim(text);
    if (text.empty() || text.size() > 64) return std::nullopt;
    // A text such as "2008-05-01 8:30:52 AM" does not match here and is left to parseCulture.
    if (auto iso = parseIso(text)) return iso;
    return parseCulture(text, order);
}

// Nothing is trimmed: surrounding spaces, a lower-case z or an offset without its colon give
// nullopt.
std::optional<DateTime> parseRoundTrip(std::string_view text) {
    static const std::regex roundTrip(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})\.(\d{7})(Z|[+-]\d{2}:\d{2})?$)");
    std::cmatch m;
    if (text.size() > 64 || !std::regex_match(text.begin(), text.end(), m, roundTrip))
        return std::nullopt;
    DateTime out;
    const DateTime::Civil civil{number(m[1]), number(m[2]), number(m[3]),  number(m[4]),
                                number(m[5]), number(m[6]), fraction(m[7])};
    if (!DateTime::fromCivil(civil, DateTime::Kind::Unspecified, out)) return std::nullopt;
    if (!applyZone(m[8], out)) return std::nullopt;
    return out;
}

SlashOrder slashOrderForLocale(std::string_view locale) {
    // Cuts off encoding and modifier, so "en_US.UTF-8" compares as "en_US".
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    for (std::string_view monthFirst : {"", "C", "POSIX", "en_US", "en_PH", "es_US"})
        if (name == monthFirst) return SlashOrder::MonthFirst;
    return SlashOrder::DayFirst;
}

}  // namespace app::DateText
