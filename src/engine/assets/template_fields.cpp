/*
 * Converts single fields of a JSON object to engine types. Each public reader follows the same
 * path: templateField finds the value, a type check or a helper accepts it, and wrongShape reports
 * anything else before the fallback is returned. A key whose value is an explicit null counts as
 * present, so it warns.
 */
#include "engine/assets/template_fields.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {
namespace {

// Points into obj, so it is valid only while obj is unchanged. An obj that is not an object is
// treated like a missing key.
const nlohmann::json* templateField(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void wrongShape(std::string_view key, const nlohmann::json& v, std::string_view expected) {
    Log::warning("Field '" + std::string(key) + "' should be " + std::string(expected) +
                 " but is " + v.dump() + "; using the default");
}

// Reads n numbers (n in [minCount, out.size]) into out.
bool numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out, size_t& count) {
    // The size is checked before anything is written, so out needs room for maxCount floats and no
    // more. A wrong element further on returns false with the earlier ones already stored; callers
    // then ignore out.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    count = v.size();
    return true;
}

bool hexColor(std::string_view s, Color& out) {
    if (s.empty() || s.front() != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 255, so "#FF8000" gives 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    // Seven characters give three passes and nine give four, one for each pair of digits after the
    // '#'.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        char buf[3] = {s[1 + i * 2], s[2 + i * 2], 0};
        char* end = nullptr;
        long b = std::strtol(buf, &end, 16);
        // strtol stops at the first character it cannot use: for "1G" end is buf + 1, and the
        // colour is refused.
        if (end != buf + 2) return false;
        bytes[i] = static_cast<int>(b);
    }
    out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

float jsonFloat(const nlohmann::json& obj, std::string_view key, float fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<float>();
    wrongShape(key, *v, "a number");
    return fallback;
}

int jsonInt(const nlohmann::json& obj, std::string_view key, int fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    // A number written with a fraction part is a float to the parser, so even 90.0 warns and gives
    // the fallback.
    if (v->is_number_integer()) return v->get<int>();
    wrongShape(key, *v, "a whole number");
    return fallback;
}

bool jsonBool(const nlohmann::json& obj, std::string_view key, bool fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    wrongShape(key, *v, "true or false");
    return fallback;
}

std::string jsonString(const nlohmann::json& obj, std::string_view key, std::string fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    wrongShape(key, *v, "a string");
    return fallback;
}

Vec2 jsonVec2(const nlohmann::json& obj, std::string_view key, Vec2 fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    float f[2];
    size_t n = 0;
    if (numbers(*v, 2, 2, f, n)) return {f[0], f[1]};
    wrongShape(key, *v, "2 numbers");
    return fallback;
}

Vec3 jsonVec3(const nlohmann::json& obj, std::string_view key, Vec3 fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    // Only z is taken from the fallback: [3, 4] with a fallback z of 7 gives 3, 4, 7.
    float f[3] = {0, 0, fallback.z};
    size_t n = 0;
    if (numbers(*v, 2, 3, f, n)) return {f[0], f[1], f[2]};
    wrongShape(key, *v, "2 or 3 numbers");
    return fallback;
}

Color jsonColor(const nlohmann::json& obj, std::string_view key, Color fallback) {
    const nlohmann::json* v = templateField(obj, key);
    if (!v) return fallback;
    // A missing alpha means opaque, whatever the fallback's alpha is: [1, 0, 0] gives 1, 0, 0, 1.
    float f[4] = {1, 1, 1, 1};
    size_t n = 0;
    Color c;
    if (numbers(*v, 3, 4, f, n)) return {f[0], f[1], f[2], f[3]};
    // A string always fails the array check above, so it is tried here; a malformed one falls
    // through to the warning.
    if (v->is_string() && hexColor(v->get<std::string>(), c)) return c;
    wrongShape(key, *v, "3 or 4 numbers or \"#RRGGBB[AA]\"");
    return fallback;
}

}  // namespace eng
