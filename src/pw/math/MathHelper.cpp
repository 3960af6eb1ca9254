/*
 * Stateless geometry functions that take their arguments by value or const reference and hand back
 * a fresh result. Angles are converted to radians just around the trigonometric calls. Results
 * that go through a Point operator are rounded to three decimals, while those worked out on plain
 * floats are not. The two line functions both project the point onto the line's vector, one to
 * tell how far along it lies and the other how far off to the side.
 */
#include "pw/math/MathHelper.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace pw::Math {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;

}  // namespace

float MathHelper::distBetweenPoints(const Point& p0, const Point& p1) {
    const float dx = p0.x - p1.x;
    const float dy = p0.y - p1.y;
    return std::sqrt(dx * dx + dy * dy);
}

std::int32_t MathHelper::manhattanDistance(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                           std::int32_t y1) {
    return std::abs(x0 - x1) + std::abs(y0 - y1);
}

std::int32_t MathHelper::manhattanDistance(const IntPoint& p0, const IntPoint& p1) {
    return manhattanDistance(p0.x, p0.y, p1.x, p1.y);
}

// The two distances are added before rounding down: 1.6 across and 1.6 up make 3.2, so 3, where
// rounding each one first would give 2.
std::int32_t MathHelper::manhattanDistance(float x0, float y0, float x1, float y1) {
    return static_cast<std::int32_t>(std::floor(std::fabs(x0 - x1) + std::fabs(y0 - y1)));
}

float MathHelper::manhattanDistance(const Point& p0, const Point& p1) {
    return std::fabs(p0.x - p1.x) + std::fabs(p0.y - p1.y);
}

// Both ends of the range are left as they are, so 180 and -180 stay distinct although they are the
// same direction. 540 becomes 180 and -190 becomes 170.
float MathHelper::normalizeAngle(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

std::int32_t MathHelper::normalizeAngle(std::int32_t degrees) {
    while (degrees > 180)
        degrees -= 360;
    while (degrees < -180)
        degrees += 360;
    return degrees;
}

// The difference points from p1 towards p0: for p0 (0, 0) and p1 (1, 0) the angle is 180.
float MathHelper::angleBetweenPoints(const Point& p0, const Point& p1) {
    return (p0 - p1).angle();
}

float MathHelper::getAngleFromVector(eng::Vec3 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}
float MathHelper::getAngleFromVector(eng::Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

eng::Vec3 MathHelper::rotateAround(eng::Vec3 point, eng::Vec3 pivot, float degrees) {
    const eng::Vec3 d = point - pivot;
    const float a = degrees * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return pivot + eng::Vec3{d.x * c - d.y * s, d.y * c + d.x * s, d.z};
}

// Negative numbers move away from zero: with factor 100, 1.239 gives 1.23 but -1.231 gives -1.24.
float MathHelper::cleanFloat(float number, float factor) {
    return std::floor(number * factor) / factor;
}

// The direction is turned a quarter so that straight down (-90) opens
// sector 1, brought into [-180, 180], and cut into sectors of 360 / faces
// degrees (whole degrees). Everything below the first sector's upper edge
// is face 1, including every negative turned angle.
std::int32_t MathHelper::angleToFaceMapping(float degrees, std::int32_t faces) {
    // Has to come before the division by faces below.
    if (faces < 1) return 1;
    const float a = normalizeAngle(degrees + 90.0f);
    // Whole-number division drops the remainder: 7 faces give sectors of 51 degrees and a half
    // sector of 25.
    const std::int32_t w = 360 / faces;
    const std::int32_t h = w / 2;
    if (a < static_cast<float>(h) || a > static_cast<float>(360 - h)) return 1;
    for (std::int32_t k = 2; k <= faces; ++k)
        if (a < static_cast<float>(h + w * (k - 1))) return k;
    return 1;
}

// The projection is not clamped, so a point before p0 gives a negative value and one past p1 more
// than 1. On a line from (0, 0) to (10, 0), the point (5, 3) gives 50 / 100 = 0.5.
float MathHelper::pointProgress(const Point& point, const Line& line) {
    const float len = line.vector().length();
    if (len == 0) return 0;
    const float dx = point.x - line.p0().x;
    const float dy = point.y - line.p0().y;
    return (dx * line.vector().x + dy * line.vector().y) / (len * len);
}

float MathHelper::pointToLineDistance(const Point& point, const Line& line) {
    const float len = line.vector().length();
    const float dx = point.x - line.p0().x;
    const float dy = point.y - line.p0().y;
    // A line without length has no direction to divide out, so the distance to p0 stands in.
    if (len == 0) return std::sqrt(dx * dx + dy * dy);
    const float ux = line.vector().x / len;
    const float uy = line.vector().y / len;
    const float s = dx * ux + dy * uy;
    // Only the start is bounded. On a line from (0, 0) to (10, 0), the point (15, 3) still
    // measures 3 from the extended line, while (-1, 3) gives infinity.
    if (s < 0) return std::numeric_limits<float>::infinity();
    const float ex = dx - ux * s;
    const float ey = dy - uy * s;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace pw::Math
