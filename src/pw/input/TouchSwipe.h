// Touch swipes as the controller's left stick: the first touch's drag from
// where it began deflects the stick along the drag's main axis, by
// drag x sensitivity / kReach (clamped to 1), until the touch ends. A swipe
// action bound to a stick direction goes down once the deflection passes
// the press threshold, so a higher sensitivity needs a shorter drag.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class Input;
}

namespace pw {

class ControllerState;

class TouchSwipe : public eng::Component {
public:
    // Drag in logical units that fully deflects the stick at sensitivity 1.
    static constexpr float kReach = 40.0f;

    // Set from the remote settings when a match starts; 0 or less: no swipes.
    float sensitivity = 1.0f;

    // Where the stick values go; null (the default) is the input hub's.
    void setTarget(ControllerState* target) { target_ = target; }

    void update() override;
    // One frame of reading. Writes the left stick only while it follows a
    // touch and once more, to zero, when the touch ends.
    void read(const eng::Input& input, ControllerState& stick);

private:
    bool tracking_ = false;
    eng::Vec2 origin_;
    ControllerState* target_ = nullptr;
};

}  // namespace pw
