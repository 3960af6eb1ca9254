// The settings of one tween step and the properties it moves.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace pw::Tween {

class Tweenable;

// (elapsed, start, change, duration) -> value; start at 0, start + change at duration.
using EaseDelegate = std::function<float(float, float, float, float)>;

// One property to move: its exact name and its value at the end.
struct Prop {
    std::string id;
    float targetVal = 0;
    Prop(std::string id_, float targetVal_) : id(std::move(id_)), targetVal(targetVal_) {}
};

struct Info {
    Tweenable* target = nullptr;
    float duration = 0;
    EaseDelegate ease;
    // True: replaces the target's thread of the same name; false: queued behind it.
    bool overwrite = true;
    float delay = 0;
    float postDelay = 0;
    std::string thread;
    std::function<void()> complete;

    Info(Tweenable* target_, float duration_, EaseDelegate ease_)
        : target(target_), duration(duration_), ease(std::move(ease_)) {}
};

}  // namespace pw::Tween
