// Places the active children of a rect in a row, a column (here) or a grid
// (grid_layout_group.h), every frame in the late step or on demand with
// layout(). Children keep their own sizes; padding is inset from the
// parent's rect and the child alignment places the whole block in what is left.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
public:
    Padding padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; }
    ChildAlignment childAlignment() const { return alignment_; }
    void setChildAlignment(ChildAlignment a) { alignment_ = a; }

    void lateUpdate() override { layout(); }
    virtual void layout() = 0;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Share of the free space left of / above the block: 0, 0.5 or 1.
    Vec2 alignmentFactor() const;
    // Room inside the padding.
    Vec2 innerSize() const;
    // Puts a child's rect at (left, top) from the parent rect's top-left corner, y down.
    void place(RectTransform& child, float left, float top, Vec2 size) const;

private:
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
};

// A row (horizontal) or a column (vertical) with spacing between children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    void layout() override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
    float spacing_ = 0;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace eng
