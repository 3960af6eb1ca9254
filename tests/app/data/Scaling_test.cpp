/*
 * Checks two scaling helpers against tables of inputs and expected ints. RoundHalfToEven gives the
 * nearest int, with exact halves going to the even neighbour, and ScaleRounded multiplies an int
 * by a float factor and rounds the same way. The last test covers results that no int can hold,
 * which are clamped with a warning, and NaN, which gives 0.
 */
#include "app/data/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace {

struct RoundCase {
    float value;
    int expected;
};

// 2.49 and 2.51 show that the even rule applies to exact halves only, and -2.5 and -3.5 that it
// holds below zero.
TEST(ScalingTest, RoundsToNearestWithHalvesToEven) {
    const RoundCase cases[] = {
        {187.5f, 188}, {12.5f, 12}, {4.5f, 4},   {7.5f, 8},  {37.5f, 38}, {0.5f, 0},  {1.5f, 2},
        {2.5f, 2},     {-2.5f, -2}, {-3.5f, -4}, {2.49f, 2}, {2.51f, 3},  {-0.4f, 0}, {100.0f, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::RoundHalfToEven(c.value), c.expected) << "value " << c.value;
}

struct ScaleCase {
    int amount;
    float factor;
    int expected;
};

TEST(ScalingTest, ScalesInFloatThenRounds) {
    const ScaleCase cases[] = {
        {125, 1.5f, 188},  // a price: 187.5
        {25, 0.5f, 12},    // 12.5
        {3, 1.5f, 4},      // match sauce cost: 4.5
        {3, 2.5f, 8},      // 7.5
        {25, 1.5f, 38},    // a reward tier: 37.5
        {20, 1.25f, 25},   // stars to progress
        {10, 1.25f, 12},   // outfits: 12.5
        {30, 1.5f, 45},
        {7, 1.0f, 7},
        {5, 0.0f, 0},
        {4, -1.5f, -6},
        // The float product is an exact half here where a double one is not.
        {15, 1.1f, 16},  // 16.5 in float, 16.50000036 in double
        {5, 0.7f, 4},    // 3.5 in float, 3.49999994 in double
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ScaleRounded(c.amount, c.factor), c.expected)
            << c.amount << " x " << c.factor;
}

// 2147483648 is one above the largest int and is clamped, but its negative is exactly the smallest
// int and passes without a warning. Floats just below that limit are 128 apart, so 2147483520 is
// the largest one that fits.
TEST(ScalingTest, ProductsOutsideTheIntRangeAreClampedWithAWarning) {
    eng::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(app::ScaleRounded(1000, 1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(app::ScaleRounded(1000, -1e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(app::ScaleRounded(3, inf), std::numeric_limits<int>::max());
    EXPECT_EQ(app::ScaleRounded(3, std::nanf("")), 0);
    EXPECT_EQ(app::RoundHalfToEven(2147483648.0f), std::numeric_limits<int>::max());
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.containsPart("is out of range; using 0"));
    // The largest products that fit pass untouched.
    EXPECT_EQ(app::RoundHalfToEven(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(app::RoundHalfToEven(2147483520.0f), 2147483520);
    EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
