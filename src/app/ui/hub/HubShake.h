// The hub's shake: an object jitters around where it stood, the shake's
// time running down by frame time times its damping speed, and comes back
// exactly to its place when the time is used up. A new shake replaces a
// running one (from the place the first one started at).
#pragma once

#include <optional>

#include "engine/math.h"

namespace app {

class HubShake {
public:
    void start(eng::Vec3 home, float duration, float magnitude, float dampingSpeed);
    // The position for this frame, given a point inside the unit sphere;
    // nothing when no shake runs. The frame after the time is used up
    // answers the home position and ends the shake.
    std::optional<eng::Vec3> step(float dt, eng::Vec3 unitPoint);
    bool active() const { return active_; }

private:
    eng::Vec3 home_{};
    float duration_ = 0, magnitude_ = 0, damping_ = 0;
    bool active_ = false;
};

}  // namespace app
