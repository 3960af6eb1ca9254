/*
 * Evaluates keyframed curves and converts them to and from JSON. Keys stay sorted by time through
 * construction and addKey, and evaluate depends on that order for its binary search. A lookup
 * first folds the time into the key range with wrapTime, then finds the segment around it and
 * blends its two keys. Loading goes through one template for both JSON types, whose helpers report
 * bad fields by throwing; parseCurve turns that into a log line and nullopt, so no partly read
 * curve gets out.
 */
#include "engine/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times give slope 0 instead of a division by zero. With both tangents equal to the
    // chord's slope the cubic reduces to a straight line: 0 to 1 over 2 seconds gives 0.5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::addKey(Keyframe key) {
    // upper_bound puts a key after those already at the same time, matching the constructor's
    // stable sort.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto inserted = keys_.insert(at, key);  // may reallocate: take begin() after
    return static_cast<int>(inserted - keys_.begin());
}

// Needs at least one key; evaluate returns before calling it on an empty curve.
float AnimationCurve::wrapTime(float time) const {
    float first = keys_.front().time, last = keys_.back().time, span = last - first;
    // NaN fails every comparison and would upset the search that follows, so it counts as the
    // first key's time.
    if (std::isnan(time)) return first;
    WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (span <= 0 || mode == WrapMode::Clamp || std::isinf(time)) {
        return std::clamp(time, first, last);
    }
    // The floor arithmetic runs in double to lose less precision at times far from the keys. With
    // keys from 0 to 2, Loop maps 5 to 1 and -0.5 to 1.5; exactly 2 maps to 0, so a looping curve
    // never returns the last key's value there.
    double offset = static_cast<double>(time) - first;
    if (mode == WrapMode::Loop) {
        double r = offset - span * std::floor(offset / span);
        return static_cast<float>(first + r);
    }
    // One period is there and back, twice the span. With keys from 0 to 2, time 3 gives r = 3,
    // past the span, and is mirrored to 4 - 3 = 1.
    double r = offset - 2.0 * span * std::floor(offset / (2.0 * span));
    return static_cast<float>(first + (r <= span ? r : 2.0 * span - r));
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    time = wrapTime(time);
    // Besides returning the end value, this guarantees that upper_bound below finds a key, so
    // dereferencing right is valid.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time: the segment always has a positive length.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (right == keys_.begin()) return keys_.front().value;
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    double dt = static_cast<double>(k1.time) - k0.time;
    double t = (time - k0.time) / dt;
    double t2 = t * t, t3 = t2 * t;
    // Tangents are per second while t runs from 0 to 1, hence the factor dt. Keys (0, 0) and (1,
    // 1) with flat tangents give 0.15625 at t = 0.25.
    double m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
    double v = (2 * t3 - 3 * t2 + 1) * k0.value + (t3 - 2 * t2 + t) * m0 +
               (-2 * t3 + 3 * t2) * k1.value + (t3 - t2) * m1;
    return static_cast<float>(v);
}

namespace {

const char* wrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Loop:
            return "loop";
        case WrapMode::PingPong:
            return "pingPong";
        default:
            return "clamp";
    }
}

template <class J>
float keyNumber(const J& key, const char* field, bool required) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) throw std::runtime_error(std::string("key without \"") + field + "\"");
        return 0.0f;
    }
    if (it->is_number()) return it->template get<float>();
    // Infinities arrive as strings; other text, null and booleans fall through to the throw.
    if (it->is_string()) {
        auto s = it->template get<std::string>();
        if (s == "Infinity") return INFINITY;
        if (s == "-Infinity") return -INFINITY;
    }
    throw std::runtime_error(std::string("\"") + field + "\" is not a number");
}

template <class J>
WrapMode wrap(const J& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end()) return WrapMode::Clamp;
    // A value that is not a string becomes empty text, matches no mode and is rejected like an
    // unknown name.
    std::string s = it->is_string() ? it->template get<std::string>() : "";
    if (s == "clamp") return WrapMode::Clamp;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingPong") return WrapMode::PingPong;
    throw std::runtime_error(std::string("unknown \"") + field + "\"");
}

template <class J>
std::optional<AnimationCurve> parseCurve(const J& j) {
    try {
        if (!j.is_object()) throw std::runtime_error("not an object");
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array()) throw std::runtime_error("no \"keys\" array");
        std::vector<Keyframe> out;
        for (const auto& k : *keys) {
            if (!k.is_object()) throw std::runtime_error("key is not an object");
            Keyframe key{keyNumber(k, "time", true), keyNumber(k, "value", true),
                         keyNumber(k, "inTangent", false), keyNumber(k, "outTangent", false)};
            // keyNumber accepts "Infinity" for any field, but only tangents may be infinite; the
            // interpolation needs finite times and values.
            if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
                throw std::runtime_error("key time and value must be finite");
            }
            out.push_back(key);
        }
        AnimationCurve curve(std::move(out));
        curve.preWrapMode = wrap(j, "preWrapMode");
        curve.postWrapMode = wrap(j, "postWrapMode");
        return curve;
    } catch (const std::exception& e) {
        Log::error(std::string("[AnimationCurve] Bad curve data: ") + e.what());
        return std::nullopt;
    }
}

nlohmann::ordered_json tangent(float t) {
    // JSON has no infinity and the library would write null, which keyNumber refuses on reading
    // back.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return t;
}

}  // namespace

std::optional<AnimationCurve> curveFromJson(const nlohmann::json& j) {
    return parseCurve(j);
}
std::optional<AnimationCurve> curveFromJson(const nlohmann::ordered_json& j) {
    return parseCurve(j);
}

nlohmann::ordered_json curveToJson(const AnimationCurve& curve) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const Keyframe& k : curve.keys()) {
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", tangent(k.inTangent)},
                        {"outTangent", tangent(k.outTangent)}});
    }
    nlohmann::ordered_json j = {{"keys", std::move(keys)}};
    // Clamp is left out because wrap reads a missing field as Clamp.
    if (curve.preWrapMode != WrapMode::Clamp) j["preWrapMode"] = wrapName(curve.preWrapMode);
    if (curve.postWrapMode != WrapMode::Clamp) j["postWrapMode"] = wrapName(curve.postWrapMode);
    return j;
}

}  // namespace eng
