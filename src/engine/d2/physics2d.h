// Point and ray queries against the world's box colliders. Only colliders
// that are active and enabled and whose object's layer is in the mask take
// part (layer L is bit 1 << L). "Topmost" follows the sprite drawing order:
// the sorting order of a sprite on the collider's object (0 without one),
// then hierarchy order, later on top.
#pragma once

#include <limits>
#include <vector>

#include "engine/math.h"

namespace eng {

class BoxCollider2D;
class World;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;  // along the ray from its origin; 0 when it starts inside
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

constexpr int kAllLayers = ~0;

BoxCollider2D* overlapPoint(World& world, Vec2 point, int layerMask = kAllLayers);
// Every collider containing the point, topmost first.
std::vector<BoxCollider2D*> overlapPointAll(World& world, Vec2 point, int layerMask = kAllLayers);
// The nearest box along the ray (ties: the topmost); none for a zero direction.
RaycastHit2D raycast(World& world, Vec2 origin, Vec2 direction,
                     float distance = std::numeric_limits<float>::infinity(),
                     int layerMask = kAllLayers);

}  // namespace Physics2D
}  // namespace eng
