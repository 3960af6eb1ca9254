/*
 * Checks a three-component point that also serves as a vector, with a length stored beside its
 * coordinates. Construction and the arithmetic that returns new points round to three decimals,
 * while the in-place setters keep raw values. Because the length is stored, the tests read it
 * after changes to see which calls refresh it. Rotation, dot and pseudo-cross work in the xy
 * plane.
 */
#include "pw/math/Point.h"

#include <gtest/gtest.h>

namespace {

using pw::Math::Point;

TEST(Point, ConstructionCleansToThreeDecimalsHalvesToEven) {
    struct Case {
        float in, out;
    };
    // 0.0625 and 0.1875 are exact in binary, so times 1000 they are true ties, 62.5 and 187.5, and
    // go to the even 62 and 188.
    const Case cases[] = {
        {0.0625f, 0.062f},   {0.1875f, 0.188f}, {1.23449f, 1.234f},
        {-0.0625f, -0.062f}, {2.0f, 2.0f},      {0.0004f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Point(c.in, 0, 0).x, c.out) << c.in;
    EXPECT_EQ(Point(3, 4, 0).length(), 5);
}

TEST(Point, InPlaceSettersDoNotClean) {
    Point p;
    p.to(0.0625f, 0, 0);
    EXPECT_EQ(p.x, 0.0625f);
    EXPECT_EQ(p.length(), 0.0625f);
    p.clean();
    EXPECT_EQ(p.x, 0.062f);
    EXPECT_EQ(p.length(), 0.0625f);  // clean leaves the cached length
    p.toTwoAxisAction({0.5f, -1});
    EXPECT_EQ(p.vector3(), eng::Vec3(0.5f, -1, 0));
}

TEST(Point, ArithmeticGivesNewCleanedPoints) {
    const Point a(1, 2, 3);
    EXPECT_TRUE((a + Point(0.0004f, 0, 0)).equals(1, 2, 3));
    EXPECT_EQ((a - eng::Vec3(1, 1, 1)).vector3(), eng::Vec3(0, 1, 2));
    EXPECT_EQ((a * 0.5f).vector3(), eng::Vec3(0.5f, 1, 1.5f));
    // The quotient passes through the same rounding as construction, so 0.3333 is cut to 0.333.
    EXPECT_EQ((a / 3).x, 0.333f);
    EXPECT_EQ(a.reverse().vector3(), eng::Vec3(-1, -2, -3));
    EXPECT_EQ(a.add(1, 1, 1).subtract(2, 2, 2).vector3(), eng::Vec3(0, 1, 2));
}

TEST(Point, LengthScalingAndNormalising) {
    Point p(3, 4, 0);
    // Scales each coordinate by 10 / 5, which needs the stored length to be current.
    p.setLength(10);
    EXPECT_EQ(p.vector3(), eng::Vec3(6, 8, 0));
    EXPECT_EQ(p.length(), 10);
    p.normalize(0);
    EXPECT_EQ(p.vector3(), eng::Vec3(0, 0, 0));
    Point zero;
    zero.normalize();  // nothing to divide by
    EXPECT_EQ(zero.vector3(), eng::Vec3(0, 0, 0));
    const Point unit = Point(0, 2, 0).normalizeCopy();
    EXPECT_EQ(unit.vector3(), eng::Vec3(0, 1, 0));
}

TEST(Point, AnglesInDegreesCounterClockwise) {
    EXPECT_FLOAT_EQ(Point(0, 1, 0).angle(), 90);
    EXPECT_FLOAT_EQ(Point(-1, 0, 0).angle(), 180);
    Point p(1, 0, 0);
    p.rotate(90);
    // Near, not equal: the cosine of 90 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    // Absolute again: adding 180 to the present 90 would leave x near 0.
    p.rotateTo(180);
    EXPECT_NEAR(p.x, -1, 1e-6f);
    EXPECT_NEAR(Point(1, 0, 0).getAngleBetween(Point(0, 5, 0)), 90, 1e-4f);
    // acos of a value above 1 is NaN, which would fail this exact comparison, so the cosine has to
    // be limited first.
    EXPECT_EQ(Point(1, 1, 0).getAngleBetween(Point(1, 1, 0)), 0);  // cosine rounding past 1
    // A zero vector has no direction, and the answer is 0 instead of a division by zero.
    EXPECT_EQ(Point().getAngleBetween(Point(1, 0, 0)), 0);
}

TEST(Point, ProjectionDotAndPseudoCross) {
    Point p(2, 3, 7);
    // The factor is (2 * 5 + 3 * 0) / 25 = 0.4, giving x = 2. The old z of 7 does not survive, and
    // the length is refreshed.
    p.projectOnto(Point(5, 0, 0));
    EXPECT_EQ(p.vector3(), eng::Vec3(2, 0, 0));
    EXPECT_EQ(p.length(), 2);
    // 1 * 3 + 2 * 4 = 11; counting z would add 81.
    EXPECT_EQ(Point(1, 2, 9).dot(Point(3, 4, 9)), 11);
    EXPECT_EQ(Point(1, 0, 0).pseudoCross(Point(0, 1, 0)), 1);
    EXPECT_EQ(Point(0, 1, 0).pseudoCross(Point(1, 0, 0)), -1);
}

TEST(Point, EqualityToleranceIsSymmetric) {
    const Point p(1, 1, 0);
    // A difference of 0.009 passes and 0.02 does not, in either direction.
    EXPECT_TRUE(p.equals(1.009f, 0.991f));
    EXPECT_FALSE(p.equals(1.02f, 1));  // a larger other side is no match either
    EXPECT_FALSE(p.equals(0.98f, 1));
    EXPECT_FALSE(p.equals(1, 1, 5));
    EXPECT_TRUE(p.equals(Point(1.005f, 1, 0)));
}

TEST(Point, TextForm) {
    EXPECT_EQ(Point(1.5f, -2, 0).ToString(), "[Point] { x: 1.5 y: -2 z: 0 }");
}

}  // namespace
