// Keyframed float curve for easing, progress bars and overshooting pops.
//
// Between two neighbouring keys the value follows a cubic Hermite spline
// built from the left key's outTangent and the right key's inTangent, both
// in value per second (so they are scaled by the segment's length). An
// infinite tangent on either side makes the segment a step that holds the
// left key's value. Outside the keys the wrap modes apply (clamp by default:
// the first / last value). One key is a constant; no keys evaluate to 0.
// Values are not clamped: a curve may overshoot 1 on purpose.
//
// Data files store a curve as
//   {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2}, ...],
//    "preWrapMode":"clamp", "postWrapMode":"loop"}
// where tangents and wrap modes may be left out (0 and "clamp"); an
// infinite tangent is written as the string "Infinity" or "-Infinity".
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; keys sharing a time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    // Inserts in time order; returns the new key's index.
    int addKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

// Malformed input logs an error naming the problem and gives nullopt.
std::optional<AnimationCurve> curveFromJson(const nlohmann::json& j);
std::optional<AnimationCurve> curveFromJson(const nlohmann::ordered_json& j);
nlohmann::ordered_json curveToJson(const AnimationCurve& curve);

}  // namespace eng
