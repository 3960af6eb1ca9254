/*
 * start looks up each named property and stores a curve holding its setter, its present value and
 * a wave function; update advances the curves in the order they were started and writes the
 * results. Curves do not own their target, so call stop before it is destroyed. Starting the same
 * property twice adds a second curve, and its later write wins.
 */
#include "pw/tween/CurveTracker.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/log.h"

namespace pw::Tween {

namespace {

constexpr float kCurveTwoPi = 6.2831855f;

float sinCurve(float radians) {
    return std::sin(radians);
}
float cosCurve(float radians) {
    return std::cos(radians);
}

}  // namespace

CurveTracker::PropertyCurve::PropertyCurve(Tweenable* target, FloatProperty property, float rate,
                                           float amplitude, float (*curve)(float))
    : _setter(std::move(property.set)),
      _target(target),
      _curveDelegate(curve),
      _origin(property.get()),
      _amp(amplitude),
      _rate(rate) {}

void CurveTracker::PropertyCurve::update(float dt) {
    // Wrapping keeps float precision from fading over a long run: 6.2 at rate 2 and dt 0.1 becomes
    // 6.4, stored as about 0.117.
    _sin = std::fmod(_sin + _rate * dt, kCurveTwoPi);
    // Works from the fixed origin, so rounding does not build up. With origin 10 and amplitude 2,
    // SIN begins near 10 but COS near 12.
    _setter(_origin + _curveDelegate(_sin) * _amp);
}

void CurveTracker::start(Tweenable* target, float rate, float amplitude, TYPE type,
                         const std::vector<std::string>& properties) {
    float (*curve)(float) = nullptr;
    if (type == TYPE::SIN) curve = &sinCurve;
    if (type == TYPE::COS) curve = &cosCurve;
    if (!curve) {
        eng::Log::error("[SinTracker](start) Unknown curve type, nothing started");
        return;
    }
    for (const std::string& name : properties) {
        std::optional<FloatProperty> found;
        if (target) found = target->floatProperty(name);
        if (!found) {
            eng::Log::warning("[SinTracker](start) Can't find property '" + name + "' on object '" +
                              (target ? target->toString() : "null") + "'");
            continue;
        }
        _properties.emplace_back(target, std::move(*found), rate, amplitude, curve);
    }
}

void CurveTracker::update(float dt) {
    // By index: a property write may start or stop curves.
    for (std::size_t i = 0; i < _properties.size(); ++i)
        _properties[i].update(dt);
}

void CurveTracker::stop(const Tweenable* target) {
    std::erase_if(_properties, [target](const PropertyCurve& c) { return c.target() == target; });
}

}  // namespace pw::Tween
