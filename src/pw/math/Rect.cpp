/*
 * Box arithmetic on a corner plus a size, with the far edges derived from both on demand. The
 * setters store what they are given without checks or reordering, and the tests assume sizes that
 * are not negative: a box with a negative width contains no point. Two boxes that merely touch
 * share the points on the common edge under contains, yet do not intersect.
 */
#include "pw/math/Rect.h"

#include <algorithm>

#include "pw/util/HelperFunctions.h"

namespace pw::Math {

Rect::Rect(float x_, float y_, float width_, float height_)
    : x(x_), y(y_), width(width_), height(height_) {}

Rect::Rect(float x_, float y_, float z_, float width_, float height_, float depth_)
    : x(x_), y(y_), z(z_), width(width_), height(height_), depth(depth_) {}

void Rect::toPos(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
}

void Rect::toSize(float width_, float height_, float depth_) {
    width = width_;
    height = height_;
    depth = depth_;
}

// Also resets z and depth, so a box that had depth becomes flat and stops intersecting others.
void Rect::to(float x_, float y_, float width_, float height_) {
    to(x_, y_, 0, width_, height_, 0);
}

void Rect::to(float x_, float y_, float z_, float width_, float height_, float depth_) {
    toPos(x_, y_, z_);
    toSize(width_, height_, depth_);
}

bool Rect::contains(float px, float py, float pz) const {
    return x <= px && px <= x + width && y <= py && py <= y + height && z <= pz && pz <= z + depth;
}

bool Rect::intersects(const Rect& r) const {
    return x < r.right() && right() > r.x && y < r.bottom() && bottom() > r.y && z < r.back() &&
           back() > r.z;
}

Rect Rect::intersection(const Rect& r) const {
    // Without this exit, boxes that lie apart would produce negative sizes below.
    if (!intersects(r)) return {};
    // The overlap starts at the larger near edge and ends at the smaller far edge: spans 0 to 10
    // and 5 to 15 give start 5 and width 10 - 5 = 5.
    const float ix = std::max(x, r.x), iy = std::max(y, r.y), iz = std::max(z, r.z);
    return {ix,
            iy,
            iz,
            std::min(right(), r.right()) - ix,
            std::min(bottom(), r.bottom()) - iy,
            std::min(back(), r.back()) - iz};
}

std::string Rect::ToString() const {
    auto f = [](float v) { return HelperFunctions::floatToString(v); };
    return "[Rect] { x: " + f(x) + " y: " + f(y) + " z: " + f(z) + " w: " + f(width) +
           " h: " + f(height) + " d: " + f(depth) + " }";
}

}  // namespace pw::Math
