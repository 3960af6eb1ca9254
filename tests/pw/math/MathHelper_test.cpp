/*
 * Calls the static geometry helpers with small inputs whose answers can be worked out by hand.
 * They hold no state between calls, so the tests do not depend on each other's order. Angles are
 * in degrees, counter-clockwise from the x axis.
 */
#include "pw/math/MathHelper.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using pw::Math::IntPoint;
using pw::Math::Line;
using pw::Math::MathHelper;
using pw::Math::Point;

TEST(MathHelper, Distances) {
    // The 9 in z must not count: the result is the flat 3-4-5 distance.
    EXPECT_EQ(MathHelper::distBetweenPoints(Point(0, 0, 9), Point(3, 4, 0)), 5);
    EXPECT_EQ(MathHelper::manhattanDistance(1, 2, 4, -2), 7);
    EXPECT_EQ(MathHelper::manhattanDistance(IntPoint(1, 2), IntPoint(4, -2)), 7);
    EXPECT_EQ(MathHelper::manhattanDistance(0.5f, 0.0f, 2.0f, 1.9f), 3);  // 3.4 rounded down
    EXPECT_FLOAT_EQ(MathHelper::manhattanDistance(Point(0.5f, 0, 0), Point(2, 1.9f, 0)), 3.4f);
}

TEST(MathHelper, AngleNormalisingAndRounding) {
    struct Case {
        float in, out;
    };
    // Both 180 and -180 are kept as they are, so the half turn has two valid forms and code
    // comparing angles must allow for it.
    const Case angles[] = {{540, 180}, {-540, -180}, {181, -179}, {-181, 179}, {90, 90}};
    for (const Case& c : angles)
        EXPECT_EQ(MathHelper::normalizeAngle(c.in), c.out) << c.in;
    // More than one turn has to come off: 721 - 2 * 360 = 1.
    EXPECT_EQ(MathHelper::normalizeAngle(721), 1);
    // Rounds down, not toward zero: -123.4 becomes -124.
    EXPECT_FLOAT_EQ(MathHelper::cleanFloat(-1.234f, 100), -1.24f);
    EXPECT_FLOAT_EQ(MathHelper::cleanFloat(1.239f, 100), 1.23f);
}

TEST(MathHelper, AnglesOfVectorsAndPoints) {
    EXPECT_FLOAT_EQ(MathHelper::getAngleFromVector(eng::Vec2(0, -1)), -90);
    EXPECT_FLOAT_EQ(MathHelper::getAngleFromVector(eng::Vec3(-1, 0, 5)), 180);
    // Measured from the second point to the first; swapping them would give -135.
    EXPECT_FLOAT_EQ(MathHelper::angleBetweenPoints(Point(1, 1, 0), Point(0, 0, 0)), 45);
    // The offset (1, 0) turns into (0, 1) and is added back to the centre, while z stays the first
    // point's 3.
    const eng::Vec3 turned = MathHelper::rotateAround({2, 1, 3}, {1, 1, 0}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-6f);
    EXPECT_NEAR(turned.y, 2, 1e-6f);
    EXPECT_EQ(turned.z, 3);
}

TEST(MathHelper, AngleToFaceMapping) {
    struct Case {
        float angle;
        int faces, face;
    };
    const Case cases[] = {
        {0, 4, 2},   {180, 4, 1}, {90, 4, 3}, {-90, 4, 1},
        {-45, 4, 2}, {10, 1, 1},  {60, 8, 4}, {45, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::angleToFaceMapping(c.angle, c.faces), c.face)
            << c.angle << " / " << c.faces;
}

TEST(MathHelper, ProgressAndDistanceAlongALine) {
    const Line line(0, 0, 4, 0);
    // The sideways offset drops out: (1 * 4 + 3 * 0) / 16 = 0.25.
    EXPECT_FLOAT_EQ(MathHelper::pointProgress(Point(1, 3, 0), line), 0.25f);
    EXPECT_FLOAT_EQ(MathHelper::pointProgress(Point(4, -1, 0), line), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::pointToLineDistance(Point(1, 3, 0), line), 3);
    // This point projects to -0.25, before the start, so it has no distance to the segment;
    // callers must expect infinity here.
    EXPECT_EQ(MathHelper::pointToLineDistance(Point(-1, 3, 0), line),
              std::numeric_limits<float>::infinity());
}

}  // namespace
