/*
 * Sums samples across a range, the two ends at half weight, and scales by the step width; a step
 * count below 1 becomes 1.
 */
#include "app/ui/matchmaking/Curves.h"

namespace app {

float Curves::Integrate(const std::function<float(float)>& f, float low, float high, int steps) {
    if (steps < 1) steps = 1;
    const float step = (high - low) / static_cast<float>(steps);
    float sum = (f(low) + f(high)) * 0.5f;
    for (int i = 1; i < steps; ++i)
        sum += f(low + static_cast<float>(i) * step);
    return step * sum;
}

}  // namespace app
