// Reading typed values from a template's JSON objects. A missing key gives
// the fallback quietly; a key of the wrong shape gives the fallback and a
// warning, so that one bad field does not sink a whole screen.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace eng {

float jsonFloat(const nlohmann::json& obj, std::string_view key, float fallback);
int jsonInt(const nlohmann::json& obj, std::string_view key, int fallback);
bool jsonBool(const nlohmann::json& obj, std::string_view key, bool fallback);
std::string jsonString(const nlohmann::json& obj, std::string_view key, std::string fallback = {});
Vec2 jsonVec2(const nlohmann::json& obj, std::string_view key, Vec2 fallback);
// Two numbers are taken as x, y with z from the fallback.
Vec3 jsonVec3(const nlohmann::json& obj, std::string_view key, Vec3 fallback);
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color jsonColor(const nlohmann::json& obj, std::string_view key, Color fallback);

}  // namespace eng
