// A triangle kept as two sides from vertex A: A -> B and A -> C.
#pragma once

#include <string>

#include "engine/math.h"
#include "pw/math/Line.h"
#include "pw/math/Point.h"

namespace pw::Math {

class Triangle {
public:
    Triangle(float x1, float y1, float x2, float y2, float x3, float y3);

    const Point& a() const { return _side1.p0(); }
    const Point& b() const { return _side1.p1(); }
    const Point& c() const { return _side2.p1(); }
    const Line& side1() const { return _side1; }
    const Line& side2() const { return _side2; }

    // Points on an edge count with the non-negative side, so they are inside
    // a counter-clockwise triangle but outside a clockwise one.
    bool contains(const Point& p) const;
    bool contains(eng::Vec3 p) const { return contains(Point(p.x, p.y, p.z)); }
    // Both sides about A; angle kept in [-180, 180].
    void rotate(float degrees);

    std::string ToString() const;

    float angle = 0;  // degrees

    static float _sign(const Point& p1, const Point& p2, const Point& p3);

private:
    Line _side1;
    Line _side2;
};

}  // namespace pw::Math
