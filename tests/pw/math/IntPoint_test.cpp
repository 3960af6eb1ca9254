/*
 * Checks the integer point's constants, arithmetic, conversions and text form.
 */
#include "pw/math/IntPoint.h"

#include <gtest/gtest.h>

namespace {

using pw::Math::IntPoint;

TEST(IntPoint, ValuesArithmeticAndText) {
    EXPECT_TRUE(IntPoint::zero.equals(0, 0));
    EXPECT_TRUE(IntPoint::negativeOne.equals(IntPoint(-1, -1)));
    // Worked through: (3,4) + (1,-1) = (4,3), and less (1,0) that is (3,3).
    const IntPoint p = IntPoint(3, 4) + IntPoint(1, -1) - IntPoint(1, 0);
    EXPECT_TRUE(p.equals(3, 3));
    EXPECT_EQ(IntPoint(3, 4).vector2(), eng::Vec2(3, 4));
    EXPECT_EQ(IntPoint(3, 4).vector3(), eng::Vec3(3, 4, 0));
    EXPECT_EQ(IntPoint(3, -4).ToString(), "[IntPoint] { x:3 y:-4 }");
}

}  // namespace
