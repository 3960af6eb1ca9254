/*
 * Builds lines from two end points and checks what is derived from them, how edits move the ends,
 * how points and other lines are tested against them, and the text form. The second and third
 * tests keep editing one line, so each expectation there starts from the state the previous call
 * left. Many comparisons are exact, which works because the inputs give round results such as the
 * 3-4-5 triangle.
 */
#include "pw/math/Line.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace {

using pw::Math::Line;
using pw::Math::Point;

TEST(Line, DerivedValues) {
    struct Case {
        float x0, y0, x1, y1;
        float length, slope, yIntercept;
        eng::Vec3 normal;
    };
    // The normal is (dy, -dx) over the length: for (3, 4) that is (0.8, -0.6). A zero-length line
    // gets a zero normal, and both it and a near vertical one get the slope 100000 instead of a
    // huge quotient.
    const Case cases[] = {
        {0, 0, 3, 4, 5, 4.0f / 3.0f, 0, {0.8f, -0.6f, 0}},
        {0, 0, 0, 0, 0, 100000, 0, {0, 0, 0}},
        {0, 0, 0.005f, 1, 1, 100000, 0, {1, -0.005f, 0}},  // near vertical
        {1, 2, 3, 2, 2, 0, 2, {0, -1, 0}},
        {0, 0, 1, 1, 1.414f, 1, 0, {0.7071068f, -0.7071068f, 0}},
    };
    for (const Case& c : cases) {
        const Line line(c.x0, c.y0, c.x1, c.y1);
        const std::string at = line.ToString();
        // Exact on purpose: the diagonal's 1.41421 must come back as 1.414, so the length is
        // rounded to three decimals.
        EXPECT_EQ(line.length(), c.length) << at;
        EXPECT_FLOAT_EQ(line.slope(), c.slope) << at;
        EXPECT_FLOAT_EQ(line.yIntercept(), c.yIntercept) << at;
        EXPECT_NEAR(line.normal().x, c.normal.x, 1e-4f) << at;
        EXPECT_NEAR(line.normal().y, c.normal.y, 1e-4f) << at;
        EXPECT_EQ(line.vector().x, line.p1().x - line.p0().x) << at;
    }
}

TEST(Line, LengthChangesMoveTheEnds) {
    Line line(0, 0, 3, 4);
    line.setLength(10);
    EXPECT_EQ(line.p1().vector3(), eng::Vec3(6, 8, 0));
    // The start stays put, so the length goes from 10 to 5 and the end returns to (3, 4).
    line.shiftEnd(-5);
    EXPECT_EQ(line.p1().vector3(), eng::Vec3(3, 4, 0));
    line.shiftOrigin(5);  // lengthens at the start
    EXPECT_EQ(line.p0().vector3(), eng::Vec3(-3, -4, 0));
    EXPECT_EQ(line.length(), 10);

    Line point(1, 1, 1, 1);
    // A zero-length line has no direction to grow in, so its end stays where it is.
    point.setLength(4);
    EXPECT_EQ(point.p1().vector3(), eng::Vec3(1, 1, 0));
}

TEST(Line, PointsAlongAndRotation) {
    Line line(0, 0, 4, 0);
    EXPECT_EQ(line.getPointAtT(0.25f).vector3(), eng::Vec3(1, 0, 0));
    EXPECT_EQ(line.center().vector3(), eng::Vec3(2, 0, 0));
    EXPECT_EQ(line.centerY(), 0);
    line.rotate(90);
    EXPECT_EQ(line.p1().vector3(), eng::Vec3(0, 4, 0));
    // This angle is absolute: turning by 180 from the current 90 would give (0, -4) instead.
    line.rotateTo(180);
    EXPECT_EQ(line.p1().vector3(), eng::Vec3(-4, 0, 0));
    line.flip();
    EXPECT_EQ(line.p0().vector3(), eng::Vec3(-4, 0, 0));
    EXPECT_TRUE(line.copy().equals(line));
    EXPECT_FALSE(line.equals(Line(-4, 0, 0, 0.5f)));
}

TEST(Line, SegmentInterceptAndDot) {
    const Line diagonal(0, 0, 2, 2);
    EXPECT_TRUE(diagonal.testPointSegmentIntercept(Point(1, 1, 0)));
    EXPECT_FALSE(diagonal.testPointSegmentIntercept(Point(3, 3, 0)));
    // A horizontal segment has no y divisor: only x decides.
    const Line flat(0, 0, 2, 0);
    EXPECT_TRUE(flat.testPointSegmentIntercept(Point(1, 7, 0)));
    EXPECT_FALSE(flat.testPointSegmentIntercept(Point(-1, 0, 0)));
    eng::LogCapture log;
    // The flag logs the two ratios, 1 / 2 and 0.5 / 2.
    diagonal.testPointSegmentIntercept(Point(1, 0.5f, 0), true);
    EXPECT_TRUE(log.contains("[Line](testPointSegmentIntercept) tx: 0.5 ty: 0.25"));
    // A plain dot product of these directions would be 0; -1 matches the cross form 0 * 0 - 1 * 1.
    EXPECT_EQ(Line(0, 0, 0, 1).testLineDot(Line(0, 0, 1, 0)), -1);
}

TEST(Line, TextForm) {
    EXPECT_EQ(Line(0, 0, 3, 4).ToString(), "[Line] {  (0, 0, 0) ~> (3, 4, 0) / Len: 5) }");
}

}  // namespace
