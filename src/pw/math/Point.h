// A 3D point or vector whose results are kept to three decimals ("cleaned")
// so that repeated geometry stays stable. The length is cached; operations
// that build a new point clean it and compute its length.
#pragma once

#include <string>

#include "engine/math.h"

namespace pw::Math {

// Three decimals, an exact half going to the even neighbour.
float cleanValue(float value);

struct Point {
    static constexpr float _FLOAT_TEST_DISTANCE = 0.01f;

    float x = 0, y = 0, z = 0;

    Point() = default;
    Point(float x, float y, float z = 0);

    // In place, not cleaned; the length is recomputed.
    Point& to(float x, float y, float z);
    Point& to(const Point& p);
    Point& to(eng::Vec3 v);
    // In place: x and y from a two-axis input action's current value, z 0.
    Point& toTwoAxisAction(eng::Vec2 actionValue);

    eng::Vec3 vector3() const { return {x, y, z}; }

    Point operator+(const Point& p) const;
    Point operator+(eng::Vec3 v) const;
    Point operator-(const Point& p) const;
    Point operator-(eng::Vec3 v) const;
    Point operator*(float s) const;
    Point operator/(float s) const;
    Point add(float x, float y, float z) const;
    Point subtract(float x, float y, float z) const;
    Point reverse() const;
    Point copy() const;
    Point normalizeCopy() const;

    float length() const { return _length; }
    // In place: scaled to that length and cleaned; 0 or a zero point gives (0, 0, 0).
    void setLength(float len) { normalize(len); }
    void normalize(float len);
    // In place, by the cached length, not cleaned; nothing for length 0.
    void normalize();
    void calculateLength();
    // In place; the length is not recomputed.
    void clean();

    float angle() const;  // degrees, atan2(y, x)
    // In place about the origin; z and the cached length unchanged.
    void rotate(float degrees);
    void rotateTo(float degrees);
    // In place: onto the other point's direction, z 0.
    void projectOnto(const Point& p);
    float dot(const Point& p) const;  // 2D
    // Perpendicular-dot (2D cross) product: x * p.y - y * p.x.
    float pseudoCross(const Point& p) const;
    // Degrees; 0 when either length is 0.
    float getAngleBetween(const Point& p) const;

    // Within 0.01 on every component (z of the two-value form taken as 0).
    bool equals(const Point& p) const;
    bool equals(float px, float py) const;
    bool equals(float px, float py, float pz) const;

    std::string ToString() const;

private:
    float _length = 0;
};

}  // namespace pw::Math
