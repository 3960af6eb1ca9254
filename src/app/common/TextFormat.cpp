/*
 * Expands a format text in one pass from left to right, so braces inside an inserted argument are
 * not read again. formatText finds each item, parseItem splits it into index, width and format,
 * FormatArg::write turns the argument into text, and appendAligned pads it. Number formats meet in
 * writeNumber, which falls back to the plain number when it cannot apply one. Failure is passed
 * along as an empty optional, and formatText then copies the item unchanged.
 */
#include "app/common/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace app {

namespace {

// Widths and digit counts from table text are capped so a typo cannot ask
// for megabytes of padding.
constexpr int kMaxWidth = 256;

// Three digits at most keeps the result within 999, so the sum cannot overflow. Signs and empty
// text are refused; "12" is built as 1 * 10 + 2.
std::optional<int> smallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int n = 0;
    for (char d : digits) {
        if (d < '0' || d > '9') return std::nullopt;
        n = n * 10 + (d - '0');
    }
    return n;
}

std::string plainDouble(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same number,
    // which fits this buffer.
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::string fixed(double x, int decimals) {
    if (!std::isfinite(x)) return plainDouble(x);
    // A very large number has over 300 digits before the point; with many decimals it no longer
    // fits, and the plain form is used.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return plainDouble(x);
    return std::string(buf, r.ptr);
}

std::string withThousands(std::string digits) {
    const size_t sign = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    // Steps left from the decimal point in threes. "-1234567.50" becomes "-1234,567.50", then
    // "-1,234,567.50". The strict comparison keeps a comma from landing before the first digit.
    for (size_t at = end; at > sign + 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

std::string zeroPadded(std::int64_t n, int digits) {
    std::string text = std::to_string(n);
    const bool negative = n < 0;
    // The sign is not counted as a digit, so -5 with two digits gives "-05".
    const int have = static_cast<int>(text.size()) - (negative ? 1 : 0);
    if (have < digits) text.insert(negative ? 1 : 0, static_cast<size_t>(digits - have), '0');
    return text;
}

bool allZeros(std::string_view format) {
    return !format.empty() && format.find_first_not_of('0') == std::string_view::npos;
}

// whole is set for integer arguments only; it keeps their exact value where x, a double, could
// round it.
std::string writeNumber(double x, std::optional<std::int64_t> whole, std::string_view format) {
    const std::string plain = whole ? std::to_string(*whole) : plainDouble(x);
    if (format.empty()) return plain;
    if (allZeros(format)) {
        const int digits = static_cast<int>(std::min<size_t>(format.size(), kMaxWidth));
        if (whole) return zeroPadded(*whole, digits);
        // The limit keeps llround inside the 64-bit range. Halves round away from zero, so 2.5
        // under "00" gives "03".
        if (std::isfinite(x) && std::fabs(x) < 9e18) return zeroPadded(std::llround(x), digits);
        return plain;
    }
    const std::string_view rest = format.substr(1);
    // A letter without a count becomes -1, which means two decimals for F and N and no padding for
    // D.
    const std::optional<int> n = rest.empty() ? std::optional<int>(-1) : smallNumber(rest);
    if (!n) return plain;
    switch (format[0]) {
        case 'D':
        case 'd':
            return whole ? zeroPadded(*whole, std::min(*n, kMaxWidth)) : plain;
        case 'F':
        case 'f':
            return fixed(x, *n < 0 ? 2 : std::min(*n, kMaxWidth));
        case 'N':
        case 'n':
            return std::isfinite(x) ? withThousands(fixed(x, *n < 0 ? 2 : std::min(*n, kMaxWidth)))
                                    : plain;
        default:
            return plain;
    }
}

// Parses the inside of one item; nullopt when it is not an item at all.
struct Item {
    size_t index = 0;
    int width = 0;
    std::string_view format;
};

std::optional<Item> parseItem(std::string_view inside) {
    Item item;
    // The format is cut off first, so a comma inside it is not taken for a width. "0,-5:F1" gives
    // index 0, width -5 and format "F1".
    const size_t colon = inside.find(':');
    if (colon != std::string_view::npos) {
        item.format = inside.substr(colon + 1);
        inside = inside.substr(0, colon);
    }
    const size_t comma = inside.find(',');
    std::string_view index = inside.substr(0, comma);
    while (!index.empty() && index.back() == ' ')
        index.remove_suffix(1);
    // The length limit keeps the index from overflowing when it is summed below.
    if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != index.npos)
        return std::nullopt;
    for (char d : index)
        item.index = item.index * 10 + static_cast<size_t>(d - '0');
    if (comma != std::string_view::npos) {
        std::string_view w = inside.substr(comma + 1);
        while (!w.empty() && w.front() == ' ')
            w.remove_prefix(1);
        while (!w.empty() && w.back() == ' ')
            w.remove_suffix(1);
        const bool left = !w.empty() && w.front() == '-';
        if (left) w.remove_prefix(1);
        const std::optional<int> n = smallNumber(w);
        if (!n) return std::nullopt;
        item.width = std::min(*n, kMaxWidth) * (left ? -1 : 1);
    }
    return item;
}

void appendAligned(std::string& out, const std::string& text, int width) {
    const size_t w = static_cast<size_t>(width < 0 ? -width : width);
    // A text longer than the width is written in full, never cut.
    const size_t pad = text.size() < w ? w - text.size() : 0;
    if (width > 0) out.append(pad, ' ');
    out += text;
    if (width < 0) out.append(pad, ' ');
}

}  // namespace

std::string FormatArg::write(std::string_view format) const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* n = std::get_if<std::int64_t>(&value_))
        return writeNumber(static_cast<double>(*n), *n, format);
    return writeNumber(std::get<double>(value_), std::nullopt, format);
}

std::string formatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '}') {
            out += '}';
            if (doubled) ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (doubled) {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        const size_t reopen = format.find('{', i + 1);
        // Another opening brace before the closing one makes this one plain text: in "{a {0}" the
        // first is copied and "{0}" is still filled. When there is no other, reopen is npos, the
        // largest value, and the test passes.
        if (close == std::string_view::npos || reopen < close) {
            out += '{';  // a stray brace, shown as typed
            continue;
        }
        const std::string_view whole = format.substr(i, close - i + 1);
        const std::optional<Item> item = parseItem(format.substr(i + 1, close - i - 1));
        if (item && item->index < args.size())
            appendAligned(out, args[item->index].write(item->format), item->width);
        else
            out += whole;  // no argument for it: left visible rather than blanked
        // Moves to the closing brace; the loop's own step then goes past it.
        i = close;
    }
    return out;
}

}  // namespace app
