/*
 * Turns live particles and trails into draw commands appended to a DrawList, without changing the
 * components. Each visible particle becomes one screen-aligned square, and each trail becomes a
 * single triangle strip's worth of separate triangles. Both look up their texture through
 * textureOf, map world positions with worldToScreen and scale sizes by the same zoom factor.
 * appendEffects is the entry point for a whole world and leaves out inactive or disabled
 * components.
 */
#include "engine/d2/effects_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/d2/particle_system.h"
#include "engine/d2/trail_renderer.h"
#include "engine/game_object.h"
#include "engine/render/sprite_atlas.h"
#include "engine/world.h"

namespace eng {
namespace {

Color mixColor(const Color& a, const Color& b, float f) {
    return {lerpf(a.r, b.r, f), lerpf(a.g, b.g, f), lerpf(a.b, b.b, f), lerpf(a.a, b.a, f)};
}

// Texture and uv of a sprite reference or PNG path (passed through without an
// atlas); false when the reference is missing.
bool textureOf(const Component& owner, const std::string& sprite, std::string& texture, Rect& uv) {
    // The defaults are set before any lookup, as the callers here ignore the result: after a
    // missing reference they go on with an empty texture and the full uv.
    texture.clear();
    uv = {0, 0, 1, 1};
    if (sprite.empty()) return true;
    if (SpriteAtlas* atlas = owner.world().service<SpriteAtlas>();
        atlas && SpriteAtlas::isReference(sprite)) {
        const SpriteRef* ref = atlas->find(sprite);
        if (!ref) return false;  // logged once by the atlas; drawn as flat squares
        texture = ref->texture;
        uv = ref->uv;
        return true;
    }
    texture = sprite;
    return true;
}

// The sheet frame's part of a sprite's uv (uv rows count from the bottom).
Rect sheetFrameUv(const ParticleSystem& system, const Rect& uv) {
    // Counts below 1 are raised to 1, as sheetFrameIndex does, so the divisions below are valid.
    const int columns = std::max(1, system.sheetColumns), rows = std::max(1, system.sheetRows);
    if (columns == 1 && rows == 1) return uv;
    const int frame = system.sheetFrameIndex();
    const float w = uv.width / static_cast<float>(columns),
                h = uv.height / static_cast<float>(rows);
    // Rows are numbered from the top but uv grows upwards, so the row is flipped. On a 4 x 2 sheet
    // frame 5 is column 1, row 1, which starts at uv.y; frame 1 starts half the height above it.
    const int column = frame % columns, row = frame / columns;
    return {uv.x + w * static_cast<float>(column), uv.y + h * static_cast<float>(rows - 1 - row), w,
            h};
}

}  // namespace

void appendParticles(const ParticleSystem& system, DrawList& list, const Affine2& worldToScreen) {
    if (system.particles().empty()) return;
    std::string texture;
    Rect uv;
    textureOf(system, system.sprite, texture, uv);
    // Only the system's own sprite is cut into sheet frames; looks are drawn whole.
    uv = sheetFrameUv(system, uv);
    // The other looks' textures, found once per draw.
    std::vector<std::pair<std::string, Rect>> looks(system.looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
        textureOf(system, system.looks[i], looks[i].first, looks[i].second);
    // Screen units per world unit, so sizes follow the view's zoom.
    const float scale =
        std::sqrt(std::fabs(worldToScreen.a * worldToScreen.d - worldToScreen.b * worldToScreen.c));
    for (const Particle& p : system.particles()) {
        // A lifetime of zero or less counts as fully aged, which avoids dividing by it.
        float life = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f;
        Color c = mixColor(system.startColor, system.endColor, life);
        // Half the side, since the corners are offset from the centre. Sizes 28 to 10 at mid-life
        // give 19, so at scale 2 half is 19 pixels.
        float half = lerpf(system.startSize, system.endSize, life) * scale / 2;
        if (c.a <= 0 || half <= 0) continue;
        Vec2 at = worldToScreen.apply(p.position).xy();
        DrawCommand cmd;
        // An index outside looks, including the default -1, falls back to the system's sprite.
        const bool ownLook = p.look >= 0 && p.look < static_cast<int>(looks.size());
        const std::string& drawn =
            ownLook ? looks[static_cast<std::size_t>(p.look)].first : texture;
        // With no texture, whether none was named or the reference was missing, the particle is a
        // plain coloured square.
        cmd.kind = drawn.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
        cmd.corners[0] = {at.x - half, at.y - half};
        cmd.corners[1] = {at.x - half, at.y + half};
        cmd.corners[2] = {at.x + half, at.y + half};
        cmd.corners[3] = {at.x + half, at.y - half};
        cmd.color = c;
        cmd.texture = drawn;
        cmd.uv = ownLook ? looks[static_cast<std::size_t>(p.look)].second : uv;
        list.commands.push_back(std::move(cmd));
    }
}

void appendTrail(const TrailRenderer& trail, DrawList& list, const Affine2& worldToScreen) {
    const int n = trail.positionCount();
    // A single point has no direction, and n - 1 is a divisor below.
    if (n < 2) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.debugName = trail.gameObject().name();
    Rect uv;
    textureOf(trail, trail.sprite, cmd.texture, uv);
    // The square root of the determinant's size is the mean scale; fabs keeps it valid when the
    // mapping flips an axis.
    const float scale =
        std::sqrt(std::fabs(worldToScreen.a * worldToScreen.d - worldToScreen.b * worldToScreen.c));
    // Two edge vertices per point, across the path's direction there.
    std::vector<DrawVertex> edge;
    edge.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        Vec2 p = worldToScreen.apply(trail.position(i)).xy();
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // corners. The end points stand in for their missing neighbour.
        Vec2 prev = worldToScreen.apply(trail.position(i > 0 ? i - 1 : i)).xy();
        Vec2 next = worldToScreen.apply(trail.position(i + 1 < n ? i + 1 : i)).xy();
        Vec2 dir = next - prev;
        float len = std::hypot(dir.x, dir.y);
        // Coinciding neighbours have no direction; a fixed one replaces it rather than dividing by
        // zero.
        Vec2 across = len > 0 ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
        float age = trail.ageFraction(i);
        float half = lerpf(trail.startWidth, trail.endWidth, age) * scale / 2;
        Color c = mixColor(trail.startColor, trail.endColor, age);
        // The texture is spread by point index, not by distance: five points put u at 0, 0.25,
        // 0.5, 0.75 and 1 of the uv width.
        float u = uv.x + uv.width * (static_cast<float>(i) / static_cast<float>(n - 1));
        edge.push_back({p + across * half, c, {u, uv.yMax()}});
        edge.push_back({p - across * half, c, {u, uv.y}});
    }
    cmd.vertices.reserve(static_cast<size_t>(n - 1) * 6);
    // Each step joins two neighbouring edge pairs into a quad of two triangles sharing the side
    // b-c. Three points make six edge vertices, so i takes 0 and 2 and yields 12 vertices.
    for (size_t i = 0; i + 3 < edge.size(); i += 2) {
        const DrawVertex &a = edge[i], &b = edge[i + 1], &c = edge[i + 2], &d = edge[i + 3];
        cmd.vertices.insert(cmd.vertices.end(), {a, b, c, b, d, c});
    }
    list.commands.push_back(std::move(cmd));
}

void appendEffects(World& world, DrawList& list, const Affine2& worldToScreen) {
    // Trail commands follow all particle commands, whichever component was created first.
    for (ParticleSystem* p : world.findComponents<ParticleSystem>())
        if (p->isActiveAndEnabled()) appendParticles(*p, list, worldToScreen);
    for (TrailRenderer* t : world.findComponents<TrailRenderer>())
        if (t->isActiveAndEnabled()) appendTrail(*t, list, worldToScreen);
}

}  // namespace eng
