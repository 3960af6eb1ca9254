/*
 * Rounds a float to an int by splitting it into a floor and a fraction, with a logged fallback for
 * values that do not fit.
 */
#include "app/data/Scaling.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace app {

namespace {

constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();

int clampWithWarning(float value) {
    const int clamped = std::isnan(value) ? 0
                                          : (value < 0 ? std::numeric_limits<int>::min()
                                                       : std::numeric_limits<int>::max());
    eng::Log::warning("Scaled amount " + std::to_string(value) + " is out of range; using " +
                      std::to_string(clamped));
    return clamped;
}

}  // namespace

int RoundHalfToEven(float value) {
    // Exact in double, so the half test below is exact too.
    const double v = value;
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(v >= kIntMin - 0.5 && v < kIntMax + 0.5)) return clampWithWarning(value);
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = below;
    // An exact half moves up only from an odd floor: 187.5 has floor 187 and gives 188, 12.5 stays
    // at 12, and -2.5 has floor -3 and gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    if (rounded > kIntMax) return clampWithWarning(value);
    return static_cast<int>(rounded);
}

int ScaleRounded(int amount, float factor) {
    const float product = static_cast<float>(amount) * factor;
    return RoundHalfToEven(product);
}

}  // namespace app
