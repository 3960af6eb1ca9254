// Number conversions behind the JSON records.
//
// Floats are kept as the double of their shortest decimal text, so 0.1f is
// written as 0.1 rather than 0.10000000149011612; reading goes back through
// that text to the float. Going from the double straight to the float would
// round twice and miss a few values (7.038531e-26 is one).
#pragma once

#include <optional>
#include <string>

namespace eng::json_detail {

// Shortest text that reads back as exactly v (v finite).
std::string shortestText(double v);

// 0.1f -> 0.1 (the double nearest to the float's shortest text).
double floatToShortestDouble(float v);

// The float whose shortest text is d's, rounded once. Values past the float
// range give nullopt; values too small for a float give a signed zero.
std::optional<float> floatFromDouble(double d);

// d is a whole number in [-2^digits, 2^digits) (signed) or [0, 2^digits).
bool wholeNumberFits(double d, int digits, bool isSigned);

}  // namespace eng::json_detail
