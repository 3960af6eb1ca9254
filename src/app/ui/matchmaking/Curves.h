// Numeric integration for timing eased motion: the mean of a speed curve
// over [0, 1] says how far a reel slowing down along it still travels.
#pragma once

#include <functional>

#include "engine/curve.h"

namespace app {

struct Curves {
    // The trapezoid rule with `steps` steps.
    static float Integrate(const std::function<float(float)>& f, float low, float high, int steps);
    static float IntegrateCurve(const eng::AnimationCurve& curve, float start, float end,
                                int steps) {
        return Integrate([&curve](float x) { return curve.evaluate(x); }, start, end, steps);
    }
};

}  // namespace app
