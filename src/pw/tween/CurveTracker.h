// Keeps named float properties of any object swinging around their starting
// values on a sine or cosine wave, one update per frame from the owner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pw/tween/Tweenable.h"

namespace pw::Tween {

class CurveTracker {
public:
    enum class TYPE { SIN = 0, COS = 1 };

    class PropertyCurve {
    public:
        PropertyCurve(Tweenable* target, FloatProperty property, float rate, float amplitude,
                      float (*curve)(float));
        // Phase on by rate * dt (kept within one turn, sign kept); writes origin + curve * amp.
        void update(float dt);
        Tweenable* target() const { return _target; }
        float origin() const { return _origin; }
        float phase() const { return _sin; }

    private:
        std::function<void(float)> _setter;
        Tweenable* _target;
        float (*_curveDelegate)(float);
        float _origin;
        float _sin = 0;  // radians
        float _amp;
        float _rate;  // radians per second
    };

    // One curve per name the target has; the value at this moment is the origin.
    void start(Tweenable* target, float rate, float amplitude, TYPE type,
               const std::vector<std::string>& properties);
    void update(float dt);
    // Drops the target's curves; the properties keep the values last written.
    void stop(const Tweenable* target);

    const std::vector<PropertyCurve>& curves() const { return _properties; }

private:
    std::vector<PropertyCurve> _properties;
};

}  // namespace pw::Tween
