// One bound property of one step: where it started and where it ends.
#pragma once

#include <functional>
#include <utility>

#include "pw/tween/TweenInfo.h"

namespace pw::Tween::Utils {

class PropertyReference {
public:
    PropertyReference(std::function<float()> getter, std::function<void(float)> setter, float dest)
        : _dest(dest), _getter(std::move(getter)), _setter(std::move(setter)) {}

    void setOrigin() { _origin = _getter(); }
    void applyDest() { _setter(_dest); }
    void update(const EaseDelegate& ease, float progress, float duration) {
        _setter(ease(progress, _origin, _dest - _origin, duration));
    }

    float origin() const { return _origin; }
    float dest() const { return _dest; }

private:
    float _origin = 0;  // read when the step starts, not when it is filed
    float _dest;
    std::function<float()> _getter;
    std::function<void(float)> _setter;
};

}  // namespace pw::Tween::Utils
