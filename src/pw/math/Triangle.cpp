/*
 * Point-in-triangle test and rotation on two sides that share their start at A. Since each side
 * turns about its own start, turning both by the same angle moves B and C together and keeps the
 * shape.
 */
#include "pw/math/Triangle.h"

#include "pw/math/MathHelper.h"
#include "pw/util/HelperFunctions.h"

namespace pw::Math {

Triangle::Triangle(float x1, float y1, float x2, float y2, float x3, float y3)
    : _side1(x1, y1, x2, y2), _side2(x1, y1, x3, y3) {}

float Triangle::_sign(const Point& p1, const Point& p2, const Point& p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

// The point is inside when it lies on the same side of A-B, B-C and C-A. For (0, 0), (4, 0), (0,
// 4) and the point (1, 1) the signs are 4, 8 and 4, so it is inside.
bool Triangle::contains(const Point& p) const {
    const bool s1 = _sign(p, a(), b()) < 0;
    const bool s2 = _sign(p, b(), c()) < 0;
    const bool s3 = _sign(p, c(), a()) < 0;
    return s1 == s2 && s2 == s3;
}

void Triangle::rotate(float degrees) {
    _side1.rotate(degrees);
    _side2.rotate(degrees);
    angle = MathHelper::normalizeAngle(angle + degrees);
}

std::string Triangle::ToString() const {
    auto f = [](float v) { return HelperFunctions::floatToString(v); };
    return "[Triangle] { p0 x: " + f(a().x) + " y: " + f(a().y) + " } { p1 x: " + f(b().x) +
           " y: " + f(b().y) + " } { p2 x: " + f(c().x) + " y: " + f(c().y) + " } ";
}

}  // namespace pw::Math
