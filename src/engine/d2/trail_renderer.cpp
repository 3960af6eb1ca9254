/*
 * Ages the stored points, lays a new one after enough movement, then drops the expired ones.
 */
#include "engine/d2/trail_renderer.h"

#include "engine/world.h"

namespace eng {

void TrailRenderer::lateUpdate() {
    advance(world().time().deltaTime);
}

void TrailRenderer::advance(float dt) {
    for (Point& p : points_)
        p.age += dt;
    if (emitting) {
        Vec3 here = transform().position();
        if (points_.empty() || (here - points_.back().position).length() >= minVertexDistance)
            points_.push_back({here, 0});
    }
    // Runs last, so with a time of 0 even the point just laid goes at once.
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
}

}  // namespace eng
