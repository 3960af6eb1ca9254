/*
 * Tests screen points against an element's rect and builds the draw command that drawing code
 * starts from, so both follow the same rect transform.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"

namespace eng {

void Graphic::awake() {
    gameObject().ensureRectTransform();
}

bool Graphic::containsScreenPoint(Vec2 p) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Into local space so that rotated and scaled elements hit exactly.
    Vec3 local = rt->inverseTransformPoint(Vec3{p.x, p.y, 0});
    return rt->rect().contains(local.xy());
}

DrawCommand Graphic::commandFor(DrawCommand::Kind kind, float groupAlpha) const {
    DrawCommand cmd;
    cmd.kind = kind;
    if (const RectTransform* rt = rectTransform()) {
        auto corners = rt->worldCorners();
        for (int i = 0; i < 4; ++i)
            cmd.corners[i] = corners[static_cast<size_t>(i)].xy();
    }
    cmd.color = color_;
    // Fades the command's copy only; color_ keeps its own alpha, so the group fade does not build
    // up from frame to frame.
    cmd.color.a *= groupAlpha;
    cmd.debugName = gameObject().name();
    return cmd;
}

}  // namespace eng
