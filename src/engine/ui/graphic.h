// Base of everything a canvas draws and the pointer can hit: a colour, a
// raycast-target flag and the draw commands of the element.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace eng {

class Graphic : public Component {
public:
    void awake() override;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = clamp01(a); }
    // Off: the pointer passes through this element.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Whether a screen point lies inside the element's rect (rotation and scale included).
    bool containsScreenPoint(Vec2 p) const;

    // Appends this element's commands; groupAlpha is the canvas groups' product.
    virtual void appendDraw(DrawList& list, float groupAlpha) const = 0;

protected:
    // A command over the element's corners with its colour faded by the groups.
    DrawCommand commandFor(DrawCommand::Kind kind, float groupAlpha) const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace eng
