/*
 * Measures and places children for the layout groups, and implements the row and column layout.
 * LinearLayoutGroup::layout() records the children's sizes, aligns the block they form and moves a
 * cursor along it, with place() turning each top-left offset into an anchored position.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children())
        if (RectTransform* rt = t->asRect(); rt && rt->gameObject().activeSelf()) out.push_back(rt);
    return out;
}

Vec2 LayoutGroup::alignmentFactor() const {
    // Reads the enum as a 3 by 3 table, so its order matters: MiddleRight is 5, giving column 2
    // and row 1, or {1, 0.5}.
    int i = static_cast<int>(alignment_);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

Vec2 LayoutGroup::innerSize() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Vec2 s = rt->size();
    return {s.x - padding_.left - padding_.right, s.y - padding_.top - padding_.bottom};
}

void LayoutGroup::place(RectTransform& child, float left, float top, Vec2 size) const {
    // Anchored to the parent's top-left corner, so the offset is in plain units.
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    Vec2 pivot = child.pivot();
    // The position is that of the pivot, with y up. Left 10, top 20, size 100 by 40 and a centred
    // pivot give {60, -40}.
    child.setAnchoredPosition({left + pivot.x * size.x, -top - (1 - pivot.y) * size.y});
}

void LinearLayoutGroup::layout() {
    if (!rectTransform()) return;
    auto children = layoutChildren();
    if (children.empty()) return;
    // Sizes first: re-anchoring must not change them.
    std::vector<Vec2> sizes;
    // The count is unsigned, so the return on an empty list must come before this subtraction.
    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        sizes.push_back(c->size());
        total += horizontal_ ? sizes.back().x : sizes.back().y;
    }
    Vec2 inner = innerSize();
    Vec2 align = alignmentFactor();
    Padding pad = padding();
    // Free space is negative when the children do not fit; centred, the block then sticks out
    // equally at both ends.
    float along = horizontal_ ? pad.left + (inner.x - total) * align.x
                              : pad.top + (inner.y - total) * align.y;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        if (horizontal_) {
            // Across the row each child is aligned by its own height, not by that of the tallest
            // one.
            place(*children[i], along, pad.top + (inner.y - s.y) * align.y, s);
            along += s.x + spacing_;
        } else {
            place(*children[i], pad.left + (inner.x - s.x) * align.x, along, s);
            along += s.y + spacing_;
        }
    }
}

}  // namespace eng
