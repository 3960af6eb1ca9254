// Keeps a HUD piece at the top of the screen clear of a screen notch: on
// its first frame, on a notched device, the object moves down by the
// notch's height (the screen's height above the safe area, less 4 pixels).
// The menu button and the likes meter carry it.
#pragma once

#include "engine/component.h"

namespace app {

class NotchShift : public eng::Component {
public:
    void start() override;
    float shift() const { return shift_; }

private:
    float shift_ = 0;
};

}  // namespace app
