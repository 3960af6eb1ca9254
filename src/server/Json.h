// JSON from outside: parsed without exceptions and with a nesting bound, so a
// hostile body can neither throw through a handler nor recurse deeply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qgs {

using Json = nlohmann::json;

constexpr int kMaxJsonDepth = 32;

// Nothing when the text is not JSON or nests deeper than maxDepth.
std::optional<Json> ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// True when the text is one JSON object within the nesting bound; checked
// without building it (stored values are kept as text).
bool IsJsonObjectText(std::string_view text, int maxDepth = kMaxJsonDepth);

// A body that must be an object; throws ApiError(400) otherwise. An empty
// body is an empty object.
Json ParseBodyObject(std::string_view body);

// Optional members of a request object, with their type checked (400 when
// present with another type). Integers also come as decimal strings (64-bit
// numbers travel as strings).
std::optional<std::string> OptString(const Json& object, const char* name);
std::optional<std::int64_t> OptInt(const Json& object, const char* name);
std::optional<bool> OptBool(const Json& object, const char* name);

// Seconds since the epoch as "2026-12-27T07:00:00Z".
std::string Rfc3339(std::int64_t unixSeconds);

}  // namespace qgs
