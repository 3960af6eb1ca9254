// Pulses an object's size for as long as it lives: from the scale it had
// when created up to (1 + pulseAdditionalScale) times that in pulseTime
// seconds of game time, and back in as long again. A pulse time of zero or
// less holds the starting scale (there is no pulse to run).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace app {

class BounceScale : public eng::Component {
public:
    static constexpr float kPi = 3.1415925f;

    float pulseTime = 1;
    float pulseAdditionalScale = 0.1f;

    void awake() override;
    void update() override;

    eng::Vec3 initScale() const { return initScale_; }
    float timer() const { return timer_; }

    static void registerType();

private:
    eng::Vec3 initScale_{1, 1, 1};
    float timer_ = 0;
    bool warned_ = false;
};

}  // namespace app
