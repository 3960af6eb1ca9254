/*
 * Checks the point-in-triangle test, rotation about the first vertex and the text form.
 * Containment compares which side of each edge the point lies on, so the order of the vertices
 * decides what happens on the border.
 */
#include "pw/math/Triangle.h"

#include <gtest/gtest.h>

namespace {

using pw::Math::Point;
using pw::Math::Triangle;

TEST(Triangle, EdgesCountWithTheNonNegativeSide) {
    struct Case {
        Triangle triangle;
        Point p;
        bool inside;
    };
    // Same corners, opposite winding. A point on an edge gives a side value of 0, which counts as
    // non-negative: it agrees with the positive inner side of ccw but not with the negative one of
    // cw.
    const Triangle ccw(0, 0, 1, 0, 0, 1);
    const Triangle cw(0, 0, 0, 1, 1, 0);
    const Case cases[] = {
        {ccw, Point(0.2f, 0.2f, 0), true}, {ccw, Point(0.5f, 0, 0), true},
        {ccw, Point(0, 0, 0), true},       {ccw, Point(1, 1, 0), false},
        {cw, Point(0.2f, 0.2f, 0), true},  {cw, Point(0, 0, 0), false},
        {cw, Point(0.5f, 0, 0), false},    {cw, Point(-0.1f, 0.5f, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.triangle.contains(c.p), c.inside)
            << c.triangle.ToString() << " " << c.p.ToString();
}

TEST(Triangle, RotatesAboutTheFirstVertex) {
    Triangle t(1, 1, 2, 1, 1, 2);
    t.rotate(90);
    EXPECT_NEAR(t.b().x, 1, 1e-3f);
    EXPECT_NEAR(t.b().y, 2, 1e-3f);
    EXPECT_EQ(t.angle, 90);
    // 90 + 180 = 270 is stored as -90. The corners are now (1, 1), (1, 0) and (2, 1), which
    // enclose the point tested below.
    t.rotate(180);
    EXPECT_EQ(t.angle, -90);
    EXPECT_TRUE(t.contains(eng::Vec3(1.2f, 0.8f, 0)));
}

TEST(Triangle, TextForm) {
    EXPECT_EQ(Triangle(0, 0, 1, 0, 0, 1).ToString(),
              "[Triangle] { p0 x: 0 y: 0 } { p1 x: 1 y: 0 } { p2 x: 0 y: 1 } ");
}

}  // namespace
