/*
 * Answers point and ray queries by testing each BoxCollider2D that passes the layer mask. All
 * queries start from candidates, which lists colliders topmost first, so the first point hit is
 * the top one and equal ray distances favour it. The list is rebuilt for each call, with no state
 * kept between queries.
 */
#include "engine/d2/physics2d.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/d2/box_collider2d.h"
#include "engine/d2/sprite_renderer.h"
#include "engine/world.h"

namespace eng::Physics2D {

namespace {

bool inMask(int layer, int mask) {
    // Shifting by a negative amount or by 32 or more is undefined, so such layers match no mask.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

// Topmost first.
std::vector<BoxCollider2D*> candidates(World& world, int mask) {
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : world.findComponents<BoxCollider2D>())
        if (c->enabled() && inMask(c->gameObject().layer, mask)) out.push_back(c);
    auto order = [](const BoxCollider2D* c) {
        const SpriteRenderer* s = c->gameObject().getComponent<SpriteRenderer>();
        return s ? s->sortingOrder() : 0;
    };
    // Reversing before the stable sort puts later found colliders first among equal sorting
    // orders: A then B, both 0, come out as B, A.
    std::reverse(out.begin(), out.end());
    std::stable_sort(
        out.begin(), out.end(),
        [&order](const BoxCollider2D* a, const BoxCollider2D* b) { return order(a) > order(b); });
    return out;
}

// Entry distance of the ray into the collider's box, by slabs in local space.
std::optional<float> entry(const BoxCollider2D& c, Vec2 origin, Vec2 dir, float maxDistance) {
    Affine2 m = c.transform().localToWorld();
    if (m.a * m.d - m.b * m.c == 0) return std::nullopt;  // squashed flat
    Affine2 inv = m.inverse();
    Vec3 o = inv.apply(Vec3{origin.x, origin.y, 0});
    // Subtracting the mapped origin removes the translation. The direction is not normalised
    // again, so t stays a world distance: at scale 2 it has length 0.5, and 3 local units give t =
    // 6.
    Vec3 d = inv.apply(Vec3{dir.x, dir.y, 0}) - inv.apply(Vec3{});
    Rect box = c.localBox();
    float lo[2] = {box.x, box.y}, hi[2] = {box.xMax(), box.yMax()};
    float po[2] = {o.x, o.y}, pd[2] = {d.x, d.y};
    // Starting at 0 makes an origin inside the box hit at distance 0 and rejects boxes behind it.
    float tmin = 0, tmax = maxDistance;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this pair of sides never crosses them, so it must already lie between
        // them.
        if (std::fabs(pd[i]) < 1e-12f) {
            if (po[i] < lo[i] || po[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - po[i]) / pd[i], t2 = (hi[i] - po[i]) / pd[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace

std::vector<BoxCollider2D*> overlapPointAll(World& world, Vec2 point, int layerMask) {
    auto all = candidates(world, layerMask);
    std::erase_if(all, [point](BoxCollider2D* c) { return !c->overlapPoint(point); });
    return all;
}

BoxCollider2D* overlapPoint(World& world, Vec2 point, int layerMask) {
    for (BoxCollider2D* c : candidates(world, layerMask))
        if (c->overlapPoint(point)) return c;
    return nullptr;
}

RaycastHit2D raycast(World& world, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D best;
    float len = direction.length();
    // Written as a negation so that a NaN distance is refused too.
    if (len == 0 || !(distance >= 0)) return best;
    Vec2 dir = direction / len;
    for (BoxCollider2D* c : candidates(world, layerMask)) {
        auto t = entry(*c, origin, dir, distance);
        // On a tie the earlier, higher candidate stays.
        if (!t || (best && *t >= best.distance)) continue;
        best = {c, origin + dir * *t, *t};
    }
    return best;
}

}  // namespace eng::Physics2D
