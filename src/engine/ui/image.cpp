#include "engine/ui/image.h"

#include "engine/game_object.h"
#include "engine/render/nine_slice.h"
#include "engine/render/sprite_atlas.h"
#include "engine/world.h"

namespace eng {
namespace {

// Filled boxes without a texture to cut shrink from the right instead.
void shrinkToFill(DrawCommand& cmd, float fill) {
    cmd.corners[2] = Vec2::lerp(cmd.corners[1], cmd.corners[2], fill);
    cmd.corners[3] = Vec2::lerp(cmd.corners[0], cmd.corners[3], fill);
}

}  // namespace

void Image::setSprite(std::string path) {
    sprite_ = std::move(path);
    picture_ = RuntimePictures::isPictureName(sprite_) ? world().pictures().find(sprite_)
                                                       : PictureHandle();
}

void Image::appendDraw(DrawList& list, float groupAlpha) const {
    const bool filled = type_ == Type::Filled;
    if (filled && fillAmount_ <= 0) return;
    const auto [ref, missing] = lookupSprite(world(), sprite_);
    if (missing) {
        // Unfinished art still shows where it goes, as a plain box.
        DrawCommand cmd = commandFor(DrawCommand::Kind::Rect, groupAlpha);
        if (filled) shrinkToFill(cmd, fillAmount_);
        list.commands.push_back(std::move(cmd));
        return;
    }
    DrawCommand cmd = commandFor(DrawCommand::Kind::Sprite, groupAlpha);
    if (!ref) {
        cmd.texture = sprite_;
        cmd.fillAmount = filled ? fillAmount_ : 1.0f;
        list.commands.push_back(std::move(cmd));
        return;
    }
    if (ref->sliced()) {
        // A sliced bar keeps its rounded ends at any fill.
        if (filled) shrinkToFill(cmd, fillAmount_);
        appendNineSlice(list, cmd, *ref);
        return;
    }
    cmd.texture = ref->texture;
    cmd.uv = ref->uv;
    cmd.fillAmount = filled ? fillAmount_ : 1.0f;
    list.commands.push_back(std::move(cmd));
}

}  // namespace eng
