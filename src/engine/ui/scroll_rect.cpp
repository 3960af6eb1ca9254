/*
 * Moves a content rect behind a view by changing the content's anchored position. No scroll
 * position is stored: bounds() measures both rects afresh in the view's local space for each read
 * or move. Drags and wheel steps go through moveBy, which clamps their delta, while
 * setNormalizedPosition works out its own; both end in shiftContent, which writes the position and
 * raises onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace eng {

namespace {
// A direction (not a point) through an affine map.
Vec2 mapVector(const Affine2& m, Vec2 v) {
    // Subtracting the mapped origin cancels the translation, so only rotation and scale act on the
    // vector.
    return (m.apply(Vec3{v.x, v.y, 0}) - m.apply(Vec3{})).xy();
}
}  // namespace

RectTransform* ScrollRect::content() const {
    GameObject* g = content_.get();
    return g ? g->rectTransform() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    GameObject* g = viewport_.get();
    return g && g->rectTransform() ? g->rectTransform() : rectTransform();
}

bool ScrollRect::bounds(Bounds& out) const {
    RectTransform* view = viewport();
    RectTransform* c = content();
    if (!view || !c) return false;
    Rect vr = view->rect();
    // The content's box as the view sees it.
    Affine2 toView = view->localToWorld().inverse();
    auto corners = c->worldCorners();
    // The box is axis-aligned in view space and grows from the first corner, so rotated content
    // counts with its enclosing box.
    Vec2 lo = toView.apply(corners[0]).xy(), hi = lo;
    for (const Vec3& w : corners) {
        Vec2 p = toView.apply(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out = {{vr.x, vr.y}, {vr.width, vr.height}, lo, hi - lo};
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!bounds(b)) return {};
    Vec2 h = b.hidden();
    auto axis = [](float viewMin, float contentMin, float hidden) {
        // With 300 units of content in a 100 unit view, 200 are hidden; a content edge 50 before
        // the view's edge reads 50 / 200 = 0.25. The test also avoids dividing by zero when the
        // content just fits.
        return hidden > 0 ? clamp01((viewMin - contentMin) / hidden) : 0.0f;
    };
    return {axis(b.viewMin.x, b.contentMin.x, h.x), axis(b.viewMin.y, b.contentMin.y, h.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    Bounds b;
    if (!bounds(b)) return;
    Vec2 h = b.hidden();
    Vec2 delta;
    // The inverse of normalizedPosition: with 200 hidden, 0.25 puts the content's left edge 50
    // before the view's, and the delta is the way there from its present place.
    if (h.x > 0) delta.x = (b.viewMin.x - clamp01(p.x) * h.x) - b.contentMin.x;
    if (h.y > 0) delta.y = (b.viewMin.y - clamp01(p.y) * h.y) - b.contentMin.y;
    shiftContent(delta);
}

void ScrollRect::moveBy(Vec2 viewDelta, bool allowX, bool allowY) {
    Bounds b;
    if (!bounds(b)) return;
    Vec2 h = b.hidden();
    auto axis = [](bool allow, float d, float viewMin, float contentMin, float hidden) {
        if (!allow || hidden <= 0) return 0.0f;
        // The content's near edge may lie between viewMin - hidden, where the far edges meet, and
        // viewMin. With viewMin 0, 200 hidden and the edge at -190, a delta of -30 is cut to -10.
        // The early return above keeps the clamp limits in order.
        return std::clamp(contentMin + d, viewMin - hidden, viewMin) - contentMin;
    };
    shiftContent({axis(allowX, viewDelta.x, b.viewMin.x, b.contentMin.x, h.x),
                  axis(allowY, viewDelta.y, b.viewMin.y, b.contentMin.y, h.y)});
}

void ScrollRect::shiftContent(Vec2 viewDelta) {
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!c || !view || viewDelta == Vec2{}) return;
    // Read before the write, so that a shift which leaves the clamped position as it was raises
    // nothing.
    Vec2 before = normalizedPosition();
    // The anchored position lives in the content parent's space.
    Vec2 world = mapVector(view->localToWorld(), viewDelta);
    Vec2 local = c->parent() ? mapVector(c->parent()->localToWorld().inverse(), world) : world;
    c->setAnchoredPosition(c->anchoredPosition() + local);
    Vec2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.raise(after);
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* view = viewport();
    if (!view) return;
    // The pointer's delta is taken as a world direction and turned into view units: in a view
    // scaled by 2, a drag of 10 moves the content by 5 units, which again covers 10.
    moveBy(mapVector(view->localToWorld().inverse(), e.delta), horizontal_, vertical_);
}

void ScrollRect::onScroll(const PointerEvent& e) {
    // Wheel up shows what lies above (or, for a sideways-only view, to the right).
    float step = -e.scrollDelta * sensitivity_;
    // Vertical wins when both axes are on. At the default sensitivity a wheel delta of 1 gives a
    // step of -40, which moves the content down and uncovers its upper part.
    if (vertical_)
        moveBy({0, step}, false, true);
    else if (horizontal_)
        moveBy({step, 0}, true, false);
}

}  // namespace eng
