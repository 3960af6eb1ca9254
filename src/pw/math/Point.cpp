/*
 * Vector arithmetic on a point that carries its own cached length. The operators return new points
 * through the constructor, which rounds to three decimals and then measures, while the in-place
 * methods differ in whether they round or measure again. The scaling and angle methods trust the
 * cached length, so code that writes x, y or z directly must call calculateLength before using
 * them. Rotation, projection and the products work in the x-y plane, but the length includes z.
 */
#include "pw/math/Point.h"

#include <algorithm>
#include <cmath>

#include "pw/util/HelperFunctions.h"

namespace pw::Math {

namespace {

constexpr float kPointDegToRad = 0.017453292f;
constexpr float kPointRadToDeg = 57.295776f;

bool near(float diff) {
    return std::fabs(diff) < Point::_FLOAT_TEST_DISTANCE;
}

}  // namespace

float cleanValue(float value) {
    // Under the default rounding mode 0.0625 becomes 62.5, then 62, and so 0.062.
    return std::nearbyint(value * 1000.0f) / 1000.0f;
}

// Rounding comes first so that the cached length belongs to the stored values.
Point::Point(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {
    clean();
    calculateLength();
}

Point& Point::to(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
    calculateLength();
    return *this;
}

Point& Point::to(const Point& p) {
    return to(p.x, p.y, p.z);
}
Point& Point::to(eng::Vec3 v) {
    return to(v.x, v.y, v.z);
}
Point& Point::toTwoAxisAction(eng::Vec2 actionValue) {
    return to(actionValue.x, actionValue.y, 0);
}

Point Point::operator+(const Point& p) const {
    return {x + p.x, y + p.y, z + p.z};
}
Point Point::operator+(eng::Vec3 v) const {
    return {x + v.x, y + v.y, z + v.z};
}
Point Point::operator-(const Point& p) const {
    return {x - p.x, y - p.y, z - p.z};
}
Point Point::operator-(eng::Vec3 v) const {
    return {x - v.x, y - v.y, z - v.z};
}
Point Point::operator*(float s) const {
    return {x * s, y * s, z * s};
}
Point Point::operator/(float s) const {
    return {x / s, y / s, z / s};
}
Point Point::add(float px, float py, float pz) const {
    return {x + px, y + py, z + pz};
}
Point Point::subtract(float px, float py, float pz) const {
    return {x - px, y - py, z - pz};
}
Point Point::reverse() const {
    return {-x, -y, -z};
}
// Goes through the rounding constructor, so a point set to 0.12345 with to() is copied as 0.123.
Point Point::copy() const {
    return {x, y, z};
}

Point Point::normalizeCopy() const {
    Point p = copy();
    p.normalize();
    return p;
}

// Scales by the ratio of wanted to cached length: (3, 4, 0) with length 5 and len 10 is doubled to
// (6, 8, 0). The length is measured again at the end because rounding can leave it slightly off
// len.
void Point::normalize(float len) {
    if (len == 0 || _length == 0) {
        to(0, 0, 0);
        return;
    }
    const float s = len / _length;
    x *= s;
    y *= s;
    z *= s;
    clean();
    calculateLength();
}

// The components stay unrounded here, which keeps a unit vector closer to length 1 than three
// decimals would.
void Point::normalize() {
    if (_length == 0) return;
    x /= _length;
    y /= _length;
    z /= _length;
    calculateLength();
}

void Point::calculateLength() {
    _length = std::sqrt(x * x + y * y + z * z);
}

void Point::clean() {
    x = cleanValue(x);
    y = cleanValue(y);
    z = cleanValue(z);
}

float Point::angle() const {
    return std::atan2(y, x) * kPointRadToDeg;
}

void Point::rotate(float degrees) {
    const float a = degrees * kPointDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Both results are computed before either is stored, since the new y still needs the old x. A
    // turn keeps the length, so the cached one stays valid.
    const float nx = x * c - y * s;
    const float ny = y * c + x * s;
    x = nx;
    y = ny;
}

// Turns by the difference from the current angle: a point at 30 degrees sent to 90 is turned by
// 60.
void Point::rotateTo(float degrees) {
    rotate(degrees - angle());
}

// (3, 4) projected onto (10, 0) uses the unit vector (1, 0) and the factor 3, giving (3, 0). A
// zero p stays zero when normalized, so the result is (0, 0, 0).
void Point::projectOnto(const Point& p) {
    const Point u = p.normalizeCopy();
    const float s = u.x * x + u.y * y;
    to(u.x * s, u.y * s, 0);
}

float Point::dot(const Point& p) const {
    return x * p.x + y * p.y;
}

// Positive when p lies counter-clockwise from this vector: (1, 0) with (0, 1) gives 1, and
// swapping them gives -1.
float Point::pseudoCross(const Point& p) const {
    return x * p.y - y * p.x;
}

float Point::getAngleBetween(const Point& p) const {
    if (p._length == 0 || _length == 0) return 0;
    // Rounding can carry the cosine just past 1, where acos has no answer.
    const float cosine = std::clamp((p.x * x + p.y * y) / (p._length * _length), -1.0f, 1.0f);
    return std::acos(cosine) * kPointRadToDeg;
}

bool Point::equals(const Point& p) const {
    return equals(p.x, p.y, p.z);
}
bool Point::equals(float px, float py) const {
    return equals(px, py, 0);
}
bool Point::equals(float px, float py, float pz) const {
    return near(x - px) && near(y - py) && near(z - pz);
}

std::string Point::ToString() const {
    using H = HelperFunctions;
    return "[Point] { x: " + H::floatToString(x) + " y: " + H::floatToString(y) +
           " z: " + H::floatToString(z) + " }";
}

}  // namespace pw::Math
