// A directed segment from p0 to p1; everything derived (vector, slope,
// normal, length) lies in the x-y plane and is recomputed whenever an end
// point changes.
#pragma once

#include <string>

#include "pw/math/Point.h"

namespace pw::Math {

class Line {
public:
    static constexpr float _FLOAT_TEST_DISTANCE = 0.01f;
    // The slope reported for a line within 0.01 of vertical.
    static constexpr float kVerticalSlope = 100000.0f;

    Line() { recalculate(); }
    Line(const Point& p0, const Point& p1);
    Line(float x0, float y0, float x1, float y1);

    const Point& p0() const { return _p0; }
    const Point& p1() const { return _p1; }
    float slope() const { return _slope; }
    float yIntercept() const { return _yIntercept; }
    const Point& normal() const { return _normal; }
    const Point& vector() const { return _vector; }
    const Point& parametricDenom() const { return _parametricDenom; }
    // 2D, three decimals.
    float length() const { return _length; }
    // Moves p1 along the line; a line of length 0 keeps its end points.
    void setLength(float length);

    Point center() const;
    float centerX() const { return _p0.x + _vector.x * 0.5f; }
    float centerY() const { return _p0.y + _vector.y * 0.5f; }
    Point getPointAtT(float t) const;  // 0 at p0, 1 at p1

    void to(const Point& p0, const Point& p1);
    void to(const Line& line);
    void to(float x0, float y0, float x1, float y1);
    void originTo(float x, float y, float z);
    void originTo(const Point& p);
    void endTo(float x, float y, float z);
    void endTo(const Point& p);
    void flip();
    void clean();
    Line copy() const;
    // About p0.
    void rotate(float degrees);
    void rotateTo(float degrees);
    // A positive distance lengthens the line at its start / at its end.
    void shiftOrigin(float distance);
    void shiftEnd(float distance);

    float testLineDot(const Line& line) const;
    // Both parametric coordinates in [0, 1]; a zero divisor counts as 0.
    bool testPointSegmentIntercept(const Point& point, bool debug = false) const;
    // Within 0.01 on every end-point component.
    bool equals(const Line& line) const;

    std::string ToString() const;

    // Run after every end-point change.
    void recalculate();
    void _calcProperties() { recalculate(); }

private:
    Point _p0, _p1;
    Point _normal;
    Point _vector;
    Point _parametricDenom;
    float _slope = 0;
    float _yIntercept = 0;
    float _length = 0;
};

}  // namespace pw::Math
