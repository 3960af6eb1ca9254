// A whole-number 2D point (grid cells, pixel positions).
#pragma once

#include <cstdint>
#include <string>

#include "engine/math.h"

namespace pw::Math {

// A plain value type whose arithmetic gives new points. Sums and differences must fit in 32 bits,
// as signed overflow is undefined.
struct IntPoint {
    std::int32_t x = 0, y = 0;

    // Only declared here, since the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const IntPoint zero;
    static const IntPoint negativeOne;

    constexpr IntPoint() = default;
    constexpr IntPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    // Floats hold whole numbers exactly only up to 16777216 in size, so larger coordinates may be
    // rounded.
    eng::Vec2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    eng::Vec3 vector3() const { return {static_cast<float>(x), static_cast<float>(y), 0}; }
    constexpr bool equals(std::int32_t px, std::int32_t py) const { return x == px && y == py; }
    constexpr bool equals(const IntPoint& p) const { return equals(p.x, p.y); }
    constexpr IntPoint operator+(const IntPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr IntPoint operator-(const IntPoint& p) const { return {x - p.x, y - p.y}; }

    std::string ToString() const;  // "[IntPoint] { x:3 y:4 }"
};

inline constexpr IntPoint IntPoint::zero{0, 0};
inline constexpr IntPoint IntPoint::negativeOne{-1, -1};

}  // namespace pw::Math
