#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace eng {
namespace {

Rect screenBounds(const RectTransform& rt) {
    auto c = rt.worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void RectMask::awake() {
    gameObject().ensureRectTransform();
}

std::optional<Rect> clipRectOf(const Graphic& graphic) {
    std::optional<Rect> clip;
    auto cut = [&clip](const RectTransform* rt) {
        if (!rt) return;
        Rect r = screenBounds(*rt);
        clip = clip ? intersect(*clip, r) : r;
    };
    // The element's own mask does not cut the element itself, only what is below it.
    for (const Transform* t = graphic.transform().parent(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (const RectMask* m = g.getComponent<RectMask>(); m && m->enabled())
            cut(g.rectTransform());
        if (const ScrollRect* s = g.getComponent<ScrollRect>(); s && s->enabled()) {
            // The viewport itself is below the scroll view; its own children are cut by it.
            cut(s->viewport() ? s->viewport() : g.rectTransform());
        }
    }
    return clip;
}

}  // namespace eng
