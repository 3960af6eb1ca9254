/*
 * Turns sprite components into draw commands. spritesInDrawOrder gathers the enabled sprites and
 * sorts them, and appendSprites lets each add one command in that order, so list order is paint
 * order. The sprite path is looked up anew at each draw rather than cached as a texture.
 */
#include "engine/d2/sprite_renderer.h"

#include <algorithm>

#include "engine/render/sprite_atlas.h"
#include "engine/world.h"

namespace eng {

void SpriteRenderer::setSprite(std::string path) {
    sprite_ = std::move(path);
    // Assigned on each call, so switching to an ordinary path also lets go of the previous
    // picture's handle.
    picture_ = RuntimePictures::isPictureName(sprite_) ? world().pictures().find(sprite_)
                                                       : PictureHandle();
}

std::array<Vec3, 4> SpriteRenderer::worldCorners() const {
    Affine2 m = transform().localToWorld();
    // Half extents put the pivot at the centre: the default 100 by 100 gives local corners at -50
    // and 50.
    float hx = size_.x / 2, hy = size_.y / 2;
    return {m.apply({-hx, -hy, 0}), m.apply({-hx, hy, 0}), m.apply({hx, hy, 0}),
            m.apply({hx, -hy, 0})};
}

void SpriteRenderer::appendDraw(DrawList& list, const Affine2& worldToScreen) const {
    DrawCommand cmd;
    auto corners = worldCorners();
    for (size_t i = 0; i < 4; ++i)
        cmd.corners[i] = worldToScreen.apply(corners[i]).xy();
    cmd.color = color_;
    cmd.debugName = gameObject().name();
    const auto [ref, missing] = lookupSprite(world(), sprite_);
    if (missing) {
        cmd.kind = DrawCommand::Kind::Rect;  // a plain box where the art goes
    } else {
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.texture = ref ? ref->texture : sprite_;
        if (ref) cmd.uv = ref->uv;
        // A mirrored uv range flips the texture without moving the quad.
        if (flipX_) cmd.uv = {cmd.uv.xMax(), cmd.uv.y, -cmd.uv.width, cmd.uv.height};
        // Works on the range flipX may already have mirrored, so both flips combine: y 0.25 with
        // height 0.5 becomes y 0.75 with height -0.5.
        if (flipY_) cmd.uv = {cmd.uv.x, cmd.uv.yMax(), cmd.uv.width, -cmd.uv.height};
    }
    list.commands.push_back(std::move(cmd));
}

std::vector<SpriteRenderer*> spritesInDrawOrder(World& world) {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* s : world.findComponents<SpriteRenderer>())
        if (s->enabled()) out.push_back(s);
    // Must be stable: equal sorting orders keep the order findComponents gave.
    std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

void appendSprites(World& world, DrawList& list, const Affine2& worldToScreen) {
    for (SpriteRenderer* s : spritesInDrawOrder(world))
        s->appendDraw(list, worldToScreen);
}

}  // namespace eng
