// Which ids are values rather than keys: labels authored with a number, a
// multiplier, a bonus, a price, a timer's reading or nothing at all show as
// they are.
#include <string_view>

#include "app/common/I18n.h"

namespace app {

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white space character (ASCII or a Unicode space in UTF-8)
// at the start of s; 0 when there is none. The zero-width space is not one.
size_t spaceAt(std::string_view s) {
    if (s.empty()) return 0;
    if (isAsciiSpace(s[0])) return 1;
    constexpr std::string_view kSpaces[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    };
    for (std::string_view sp : kSpaces)
        if (s.starts_with(sp)) return sp.size();
    // U+2000 to U+200A
    if (s.size() >= 3 && s[0] == '\xE2' && s[1] == '\x80' &&
        static_cast<unsigned char>(s[2]) >= 0x80 && static_cast<unsigned char>(s[2]) <= 0x8A)
        return 3;
    return 0;
}

bool blank(std::string_view s) {
    while (size_t n = spaceAt(s))
        s.remove_prefix(n);
    return s.empty();
}

// A number the way the device's number parser takes it, with thousands
// separators allowed: [ws][sign]digits[,digits...][.digits][e[sign]digits][ws].
bool isNumber(std::string_view s) {
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    if (s == "Infinity" || s == "NaN") return true;
    size_t i = 0;
    bool digits = false;
    // A group separator counts only after a digit, as in "1,000".
    while (i < s.size() && (isDigit(s[i]) || (s[i] == ',' && digits))) {
        digits = digits || isDigit(s[i]);
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t start = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j == start) return false;
        i = j;
    }
    return i == s.size();
}

// The two patterns may end just before one final line break, as a "$" end
// anchor allows.
std::string_view withoutFinalBreak(std::string_view s) {
    if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    return s;
}

// x's, then plus signs, then minus signs, then digits, each run optional.
bool isCountOrBonus(std::string_view s) {
    s = withoutFinalBreak(s);
    size_t i = 0;
    for (char run : {'x', '+', '-'})
        while (i < s.size() && s[i] == run)
            ++i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i == s.size();
}

// "$", digits, ".", digits.
bool isPrice(std::string_view s) {
    s = withoutFinalBreak(s);
    if (!s.starts_with('$')) return false;
    s.remove_prefix(1);
    const size_t point = s.find('.');
    if (point == std::string_view::npos) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != point && !isDigit(s[i])) return false;
    return true;
}

// A timer's reading: groups of digits joined by colons ("00:00", "1:02:03").
bool isClock(std::string_view s) {
    s = withoutFinalBreak(s);
    if (s.find(':') == std::string_view::npos) return false;
    bool digitBefore = false;
    for (char c : s) {
        if (c == ':') {
            if (!digitBefore) return false;
            digitBefore = false;
        } else if (isDigit(c)) {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return digitBefore;
}

}  // namespace

bool I18n::IsValueId(std::string_view id) {
    return blank(id) || id == kZeroWidthSpace || isNumber(id) || isCountOrBonus(id) ||
           isPrice(id) || isClock(id);
}

}  // namespace app
