// Small value types shared by every engine module: vectors, colours, rects.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Arithmetic works per component and returns a new value; only the compound operators change the
// vector itself.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison with no tolerance: 0 equals -0, and a vector holding NaN does not
    // equal itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    // Unclamped: curves that overshoot 1 carry the value past b.
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Limits t to 0..1 first: from (0, 0) to (10, 20), t = 1.5 gives (10, 20) here but (15, 30)
    // from lerpUnclamped.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) {
        return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // z may be left out, so {x, y} also makes a Vec3 lying at z = 0.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected; the way back is xy(),
    // which drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 0) give (2, 4, 0).
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) {
        return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }
};

// The default is opaque white, so a default-constructed Color equals white(), not clear().
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 to 0..1, so (255, 0, 0) becomes opaque red (1, 0, 0, 1). Inputs are not clamped:
    // 510 gives 2.
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Alpha is blended like the other channels: halfway from black() to clear() is (0, 0, 0, 0.5).
    static Color lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

// Axis-aligned rectangle: position is the lower-left corner, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the edge shared by two touching rects is in
    // both. A rect of zero size still contains its own corner, while one with a negative width or
    // height contains nothing.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Clamps t, so lerpf(10, 20, 1.5) is 20, where lerpUnclampedf gives 25.
inline float lerpf(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclampedf(float a, float b, float t) {
    return a + (b - a) * t;
}
// Tells how far v lies from a to b, as 0..1. Equal ends return 0, which avoids dividing by zero. A
// descending range works too: (10, 0, 2.5) gives -7.5 / -10 = 0.75.
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// Multiply degrees by this to get radians (180 gives pi), and radians by kRad2Deg to get degrees.
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

}  // namespace eng
