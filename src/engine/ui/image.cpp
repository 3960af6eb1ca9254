#include "engine/ui/image.h"

#include "engine/game_object.h"

namespace eng {

void Image::appendDraw(DrawList& list, float groupAlpha) const {
    const bool filled = type_ == Type::Filled;
    if (filled && fillAmount_ <= 0) return;
    if (sprite_.empty()) {
        // Unfinished art still shows where it goes, labelled with the element.
        DrawCommand cmd = commandFor(DrawCommand::Kind::Rect, groupAlpha);
        cmd.text = gameObject().name();
        if (filled) {
            // Boxes have no texture to cut, so the box itself shrinks from the right.
            cmd.corners[2] = Vec2::lerp(cmd.corners[1], cmd.corners[2], fillAmount_);
            cmd.corners[3] = Vec2::lerp(cmd.corners[0], cmd.corners[3], fillAmount_);
        }
        list.commands.push_back(std::move(cmd));
        return;
    }
    DrawCommand cmd = commandFor(DrawCommand::Kind::Sprite, groupAlpha);
    cmd.texture = sprite_;
    cmd.fillAmount = filled ? fillAmount_ : 1.0f;
    list.commands.push_back(std::move(cmd));
}

}  // namespace eng
