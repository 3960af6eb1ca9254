// Fills the format texts of the string tables: "{0}" takes the first
// argument, "{1}" the second, and so on; "{{" and "}}" stand for braces.
//
// The texts come from translators, so nothing here trusts them: an item
// whose argument is missing stays in the text as written ("{2}"), arguments
// no item asks for are ignored, and a stray or unclosed brace is kept as a
// plain character. Never throws, never hands table text to printf.
//
// An item may carry an alignment and a format, "{index[,width][:format]}":
// a positive width pads on the left, a negative one on the right. Formats
// apply to number arguments only (a text argument is shown as it is):
//   D<n>  whole number with at least n digits ("{0:D2}" of 5 gives 05)
//   F<n>  fixed point with n decimals (2 when n is missing)
//   N<n>  as F with thousands separators (1,234.50)
//   0..0  at least as many digits as zeros ("{0:00}" of 5 gives 05)
// An unknown format shows the number as it would be without one.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace app {

// One argument of a format text: a text or a number, kept as given so that
// the item's format decides how a number is written.
class FormatArg {
public:
    FormatArg(std::string text) : value_(std::move(text)) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(bool b) : value_(std::string(b ? "True" : "False")) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T n)
        : value_(static_cast<std::int64_t>(n)) {}
    FormatArg(double x) : value_(x) {}
    FormatArg(float x) : value_(static_cast<double>(x)) {}

    // The argument written for one item's format part ("" for none).
    std::string write(std::string_view format) const;

private:
    std::variant<std::string, std::int64_t, double> value_;
};

std::string formatText(std::string_view format, std::span<const FormatArg> args);

}  // namespace app
