/*
 * Keeps a segment as two end points plus values derived from them: length, vector, slope,
 * intercept and normal. Changes to the end points are followed by recalculate, so the queries can
 * read the stored values directly. The derived values use x and y only; z plays no part in them.
 */
#include "pw/math/Line.h"

#include <cmath>

#include "engine/log.h"
#include "pw/util/HelperFunctions.h"

namespace pw::Math {

Line::Line(const Point& p0, const Point& p1) : _p0(p0), _p1(p1) {
    recalculate();
}

Line::Line(float x0, float y0, float x1, float y1) : _p0(x0, y0, 0), _p1(x1, y1, 0) {
    recalculate();
}

// Must run after any change to an end point. From (0, 0) to (3, 4) it gives the vector (3, 4),
// slope 4/3 and normal (0.8, -0.6).
void Line::recalculate() {
    const float dx = _p1.x - _p0.x;
    const float dy = _p1.y - _p0.y;
    _length = cleanValue(std::sqrt(dx * dx + dy * dy));
    _vector.to(dx, dy, 0);
    _parametricDenom.to(dx, dy, 0);
    // A nearly vertical line gets a fixed slope, which avoids dividing by a dx close to zero.
    _slope = std::fabs(dx) < _FLOAT_TEST_DISTANCE ? kVerticalSlope : dy / dx;
    _yIntercept = _p0.y - _slope * _p0.x;
    const float len = _vector.length();
    // A line of no length has no direction, so its normal is zero instead of a division by zero.
    if (len == 0)
        _normal.to(0, 0, 0);
    else
        _normal.to(dy / len, -dx / len, 0);
}

// Moves the end and keeps the start. The line (0, 0) to (3, 4) set to 10 has ratio 2 and ends at
// (6, 8). A line of zero length is left alone, having no direction to grow in, and a negative
// length turns the line round.
void Line::setLength(float length) {
    if (_length == 0) return;
    const float ratio = length / _length;
    _p1 = Point(_p0.x + _vector.x * ratio, _p0.y + _vector.y * ratio, 0);
    recalculate();
}

Point Line::center() const {
    return _p0 + _vector * 0.5f;
}

Point Line::getPointAtT(float t) const {
    return _p0 + _vector * t;
}

void Line::to(const Point& p0, const Point& p1) {
    _p0 = p0;
    _p1 = p1;
    recalculate();
}

void Line::to(const Line& line) {
    to(line._p0, line._p1);
}
void Line::to(float x0, float y0, float x1, float y1) {
    to(Point(x0, y0, 0), Point(x1, y1, 0));
}

void Line::originTo(float x, float y, float z) {
    originTo(Point(x, y, z));
}
void Line::originTo(const Point& p) {
    _p0 = p;
    recalculate();
}

void Line::endTo(float x, float y, float z) {
    endTo(Point(x, y, z));
}
void Line::endTo(const Point& p) {
    _p1 = p;
    recalculate();
}

void Line::flip() {
    // The copies are needed: to takes references and overwrites _p0 first, so passing the members
    // directly would make both ends equal.
    to(Point(_p1), Point(_p0));
}

void Line::clean() {
    _p0.clean();
    _p1.clean();
    recalculate();
}

// Goes through the flat constructor, so z becomes 0 in the copy.
Line Line::copy() const {
    return Line(_p0.x, _p0.y, _p1.x, _p1.y);
}

// Turns the line about its start; the end point moves.
void Line::rotate(float degrees) {
    Point v = _vector;
    v.rotate(degrees);
    _p1 = _p0 + v;
    recalculate();
}

// Turns by the difference: a line at 30 degrees sent to 90 is rotated by 60.
void Line::rotateTo(float degrees) {
    rotate(degrees - _vector.angle());
}

void Line::shiftOrigin(float distance) {
    Point back = _vector.reverse();
    back.setLength(distance);
    _p0 = _p0 + back;
    recalculate();
}

// Inherits the rule of setLength that a line of zero length does not change.
void Line::shiftEnd(float distance) {
    setLength(_length + distance);
}

// Projects this line's vector on the other's unit normal, so parallel lines give about 0.
float Line::testLineDot(const Line& line) const {
    return line._normal.dot(_vector);
}

bool Line::testPointSegmentIntercept(const Point& point, bool debug) const {
    const float tx = _parametricDenom.x == 0 ? 0.0f : (point.x - _p0.x) / _parametricDenom.x;
    const float ty = _parametricDenom.y == 0 ? 0.0f : (point.y - _p0.y) / _parametricDenom.y;
    if (debug)
        eng::Log::info(
            "[Line](testPointSegmentIntercept) tx: " + HelperFunctions::floatToString(tx) +
            " ty: " + HelperFunctions::floatToString(ty));
    return tx >= 0 && tx <= 1 && ty >= 0 && ty <= 1;
}

bool Line::equals(const Line& line) const {
    return _p0.equals(line._p0) && _p1.equals(line._p1);
}

std::string Line::ToString() const {
    auto f = [](float v) { return HelperFunctions::floatToString(v); };
    return "[Line] {  (" + f(_p0.x) + ", " + f(_p0.y) + ", " + f(_p0.z) + ") ~> (" + f(_p1.x) +
           ", " + f(_p1.y) + ", " + f(_p1.z) + ") / Len: " + f(_length) + ") }";
}

}  // namespace pw::Math
