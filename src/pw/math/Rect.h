// An axis-aligned box. Edges read as a y-down layout: top = y and
// bottom = y + height. Boxes of depth 0 contain only points at their z and
// never intersect anything.
#pragma once

#include <string>

#include "engine/math.h"
#include "pw/math/Point.h"

namespace pw::Math {

struct Rect {
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0, depth = 0;

    Rect() = default;
    Rect(float x, float y, float width, float height);
    Rect(float x, float y, float z, float width, float height, float depth);

    void toPos(float x, float y, float z);
    void toSize(float width, float height, float depth);
    void to(float x, float y, float width, float height);  // z and depth 0
    void to(float x, float y, float z, float width, float height, float depth);

    float left() const { return x; }
    float top() const { return y; }
    float front() const { return z; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    float back() const { return z + depth; }
    // These move the box and keep its size.
    void setRight(float v) { x = v - width; }
    void setBottom(float v) { y = v - height; }
    void setBack(float v) { z = v - depth; }

    float centerX() const { return x + width * 0.5f; }
    float centerY() const { return y + height * 0.5f; }
    float centerZ() const { return z + depth * 0.5f; }
    void setCenterX(float v) { x = v - width * 0.5f; }
    void setCenterY(float v) { y = v - height * 0.5f; }
    void setCenterZ(float v) { z = v - depth * 0.5f; }

    // Inclusive on every axis.
    bool contains(const Point& p) const { return contains(p.x, p.y, p.z); }
    bool contains(eng::Vec3 p) const { return contains(p.x, p.y, p.z); }
    bool contains(float px, float py, float pz) const;
    // Strict overlap on all three axes.
    bool intersects(const Rect& r) const;
    // The overlapping box; all zero when the boxes do not intersect.
    Rect intersection(const Rect& r) const;

    std::string ToString() const;
};

}  // namespace pw::Math
