// The controller's controls as values in 0..1, one per direction of each
// stick. There is no gamepad backend: whoever drives the controls (the
// touch-swipe control, a test) writes them here and the actions read them.
#pragma once

#include <array>

#include "pw/input/Controls.h"

namespace pw {

class ControllerState {
public:
    // Clamped to 0..1.
    void set(ControllerControl control, float value);
    float value(ControllerControl control) const;
    void clear() { values_.fill(0.0f); }

private:
    std::array<float, kControllerControlCount> values_{};
};

}  // namespace pw
