/*
 * Checks a box stored as a corner plus width, height and depth. Far edges and centres are computed
 * from these, so setting one moves the corner and leaves the size alone. Containment includes the
 * edges, but intersection needs a real overlap on each axis.
 */
#include "pw/math/Rect.h"

#include <gtest/gtest.h>

namespace {

using pw::Math::Rect;

TEST(Rect, FlatBoxContainsOnlyItsOwnDepthAndNeverIntersects) {
    // Four arguments give z = 0 and depth 0. With no thickness there is no strict overlap in z,
    // even with an identical box.
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(eng::Vec3(5, 5, 0)));
    EXPECT_TRUE(r.contains(10, 10, 0));  // edges are inside
    EXPECT_FALSE(r.contains(eng::Vec3(5, 5, 0.1f)));
    EXPECT_FALSE(r.intersects(Rect(0, 0, 10, 10)));
}

TEST(Rect, BoxesIntersectStrictly) {
    const Rect a(0, 0, 0, 10, 10, 10);
    EXPECT_TRUE(a.intersects(Rect(5, 5, 5, 10, 10, 10)));
    EXPECT_FALSE(a.intersects(Rect(10, 0, 0, 5, 5, 5)));  // touching only
    // The overlap starts at the larger corner and ends at the smaller far edge: 10 - 5, 10 - 6 and
    // 10 - 7.
    const Rect overlap = a.intersection(Rect(5, 6, 7, 10, 10, 10));
    EXPECT_EQ(overlap.ToString(), "[Rect] { x: 5 y: 6 z: 7 w: 5 h: 4 d: 3 }");
    EXPECT_EQ(a.intersection(Rect(20, 0, 0, 1, 1, 1)).ToString(),
              "[Rect] { x: 0 y: 0 z: 0 w: 0 h: 0 d: 0 }");
}

TEST(Rect, EdgeAndCentreSettersMoveAndKeepTheSize) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.bottom(), 8);
    // The corner becomes 10 - 4 = 6.
    r.setRight(10);
    EXPECT_EQ(r.x, 6);
    r.setBottom(0);
    EXPECT_EQ(r.y, -6);
    r.setCenterX(0);
    r.setCenterY(0);
    EXPECT_EQ(r.left(), -2);
    EXPECT_EQ(r.top(), -3);
    EXPECT_EQ(r.width, 4);
    r.to(1, 1, 1, 2, 2, 2);
    r.setBack(0);
    EXPECT_EQ(r.front(), -2);
    // The flat form also resets the z and depth left by the call above.
    r.to(0, 0, 3, 3);
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(r.z, 0);
}

}  // namespace
