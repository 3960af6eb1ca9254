/*
 * Tests a world point, taken at z 0, against the box in local space.
 */
#include "engine/d2/box_collider2d.h"

#include "engine/transform.h"

namespace eng {

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    Vec3 local = transform().inverseTransformPoint(Vec3{world.x, world.y, 0});
    return localBox().contains(local.xy());
}

}  // namespace eng
