// A scrolling view over a larger content rect. The view is this object's
// rect (or a given viewport). normalizedPosition is 0 with the content's
// left/bottom edge on the view's, 1 with its right/top edge on the view's;
// an axis whose content fits the view reads 0 and does not move. Dragging
// and the wheel keep the content inside those bounds (no elastic overshoot
// or inertia).
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class ScrollRect : public Component, public IPointerHandler {
public:
    Event<Vec2> onValueChanged;  // the new normalized position

    // Objects with rect transforms; kept by object so a destroyed one reads as null.
    RectTransform* content() const;
    void setContent(GameObject* content) { content_ = content; }
    RectTransform* viewport() const;
    void setViewport(GameObject* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    // Content units per wheel step.
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }

    Vec2 normalizedPosition() const;
    // Moves the content on both axes, whatever the drag flags say.
    void setNormalizedPosition(Vec2 p);

    bool wantsDrag() const override { return true; }
    void onDrag(const PointerEvent& e) override;
    bool wantsScroll() const override { return true; }
    void onScroll(const PointerEvent& e) override;

private:
    struct Bounds {
        Vec2 viewMin, viewSize, contentMin, contentSize;
        Vec2 hidden() const { return contentSize - viewSize; }
    };
    bool bounds(Bounds& out) const;
    // Moves the content by a delta in the view's space, kept inside the bounds.
    void moveBy(Vec2 viewDelta, bool allowX, bool allowY);
    void shiftContent(Vec2 viewDelta);

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float sensitivity_ = 40;
};

}  // namespace eng
