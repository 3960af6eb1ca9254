/*
 * Converts floating-point values to and from their shortest decimal text, and tests whether a
 * double can become an integer of a given width.
 */
#include "engine/json/number.h"

#include <charconv>
#include <cmath>

namespace eng::json_detail {

std::string shortestText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

double floatToShortestDouble(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

std::optional<float> floatFromDouble(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    char buf[64];
    auto text = std::to_chars(buf, buf + sizeof buf, d);
    float f = 0;
    auto res = std::from_chars(buf, text.ptr, f);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same code, so the size of d tells
        // them apart: 1e-60 becomes 0, 1e60 gives nullopt.
        if (std::fabs(d) < 1) return std::signbit(d) ? -0.0f : 0.0f;
        return std::nullopt;
    }
    return f;
}

bool wholeNumberFits(double d, int digits, bool isSigned) {
    if (!std::isfinite(d) || std::trunc(d) != d) return false;
    // A power of two is exact as a double, unlike the maximum of a 64-bit integer.
    const double limit = std::ldexp(1.0, digits);
    return d < limit && d >= (isSigned ? -limit : 0.0);
}

}  // namespace eng::json_detail
