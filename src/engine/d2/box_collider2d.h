// An axis-aligned box in the object's local space (rotation and scale of the
// object apply), for point and ray queries through Physics2D.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class BoxCollider2D : public Component {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }

    // The box in local space, lower-left corner and size.
    Rect localBox() const {
        return {offset_.x - size_.x / 2, offset_.y - size_.y / 2, size_.x, size_.y};
    }
    bool overlapPoint(Vec2 world) const;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{};
};

}  // namespace eng
