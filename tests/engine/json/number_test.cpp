/*
 * Checks the numeric conversions between JSON doubles and narrower C++ types. Floats go out
 * through their shortest decimal text and must come back to the same bits. Integers are tested for
 * fit by bit count and sign before conversion.
 */
#include "engine/json/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using eng::json_detail::floatFromDouble;
using eng::json_detail::floatToShortestDouble;
using eng::json_detail::wholeNumberFits;

TEST(JsonNumber, FloatBecomesTheDoubleOfItsShortestText) {
    // Plain widening of 0.1f would give about 0.10000000149, not 0.1.
    EXPECT_EQ(floatToShortestDouble(0.1f), 0.1);
    EXPECT_EQ(floatToShortestDouble(3.4028235e38f), 3.4028235e38);
    EXPECT_EQ(eng::json_detail::shortestText(floatToShortestDouble(0.3f)), "0.3");
}

// Going from decimal to double and then to float rounds twice, and the two steps can end on a
// neighbour of the float that one rounding gives.
TEST(JsonNumber, FloatFromDoubleRoundsOnce) {
    // Cast straight from the double, this lands one float off.
    const float f = 7.038531e-26f;
    const double d = floatToShortestDouble(f);
    EXPECT_NE(std::bit_cast<std::uint32_t>(static_cast<float>(d)), std::bit_cast<std::uint32_t>(f));
    ASSERT_TRUE(floatFromDouble(d));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*floatFromDouble(d)), std::bit_cast<std::uint32_t>(f));
}

TEST(JsonNumber, FloatFromDoubleEdges) {
    EXPECT_EQ(floatFromDouble(3.4028235e38), std::numeric_limits<float>::max());
    EXPECT_FALSE(floatFromDouble(3.5e38));
    EXPECT_FALSE(floatFromDouble(-1e300));
    EXPECT_FALSE(floatFromDouble(std::numeric_limits<double>::quiet_NaN()));
    // The smallest subnormal is about 1.4e-45, so 1e-45 rounds up to it, while 1e-50 rounds to
    // zero. Underflow is accepted and overflow is refused.
    EXPECT_EQ(floatFromDouble(1e-45), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(floatFromDouble(1e-50), 0.0f);
    EXPECT_TRUE(std::signbit(*floatFromDouble(-1e-50)));
    EXPECT_TRUE(std::signbit(*floatFromDouble(-0.0)));
}

struct FitCase {
    double value;
    // Value bits without the sign bit: 7 signed means -128 to 127, 8 unsigned means 0 to 255.
    int digits;
    bool isSigned;
    bool fits;
};

TEST(JsonNumber, WholeNumberFits) {
    const FitCase cases[] = {
        {127, 7, true, true},
        {128, 7, true, false},
        {-128, 7, true, true},
        {-129, 7, true, false},
        {-1, 8, false, false},
        {255, 8, false, true},
        {0.5, 31, true, false},
        {9223372036854775808.0, 63, true, false},
        {-9223372036854775808.0, 63, true, true},
        {18446744073709551615.0, 64, false, false},  // that double is 2^64
        {std::numeric_limits<double>::infinity(), 63, true, false},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(wholeNumberFits(c.value, c.digits, c.isSigned), c.fits) << c.value;
}

}  // namespace
