#include "app/ui/hub/HubShake.h"

namespace app {

void HubShake::start(eng::Vec3 home, float duration, float magnitude, float dampingSpeed) {
    // Replacing a running shake keeps its home: the object is off it now.
    if (!active_) home_ = home;
    duration_ = duration;
    magnitude_ = magnitude;
    damping_ = dampingSpeed;
    active_ = true;
}

std::optional<eng::Vec3> HubShake::step(float dt, eng::Vec3 unitPoint) {
    if (!active_) return std::nullopt;
    if (duration_ > 0) {
        duration_ -= dt * damping_;
        return home_ + unitPoint * magnitude_;
    }
    duration_ = 0;
    active_ = false;
    return home_;
}

}  // namespace app
