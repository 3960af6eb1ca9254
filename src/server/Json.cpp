/*
 * Guards the way from outside text to typed values. DepthWithin scans the raw text first, and the
 * library parser runs on it only if the nesting is within bounds. The Opt readers then take single
 * members out of a parsed object: absent and null both come back as nothing, while a wrong type
 * throws BadRequest.
 */
#include "server/Json.h"

#include <charconv>
#include <cstdint>
#include <ctime>

#include "server/ApiError.h"

namespace qgs {

namespace {

// Counts open brackets without checking that they pair up; mismatched ones are left for the parser
// to reject. With maxDepth 2, "[[1]]" passes and "[[[1]]]" fails at the third bracket.
bool DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets inside
            // strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, int maxDepth) {
    if (!DepthWithin(text, maxDepth)) return std::nullopt;
    // The final false turns exceptions off; a syntax error gives a discarded value instead.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool IsJsonObjectText(std::string_view text, int maxDepth) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{' || !DepthWithin(text, maxDepth))
        return false;
    return Json::accept(text.begin(), text.end());
}

Json ParseBodyObject(std::string_view body) {
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json::object();
    auto value = ParseJson(body);
    if (!value || !value->is_object())
        throw BadRequest("Unable to parse request body: not a JSON object");
    return *value;
}

std::optional<std::string> OptString(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw BadRequest(std::string("Field '") + name + "' must be a string");
    return it->get<std::string>();
}

std::optional<std::int64_t> OptInt(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // Numbers above INT64_MAX are held as unsigned, and reading one as int64_t would wrap to a
    // negative value, so this test must precede the conversion.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw BadRequest(std::string("Field '") + name + "' is out of range");
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole string must be consumed: "42" and "-7" pass, while "42x", " 42", "+42" and
        // digits beyond 64 bits fall through to the throw.
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return v;
    }
    throw BadRequest(std::string("Field '") + name + "' must be an integer");
}

std::optional<bool> OptBool(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_boolean()) throw BadRequest(std::string("Field '") + name + "' must be a boolean");
    return it->get<bool>();
}

std::string Rfc3339(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // Converts in UTC, which the literal Z in the format asserts; the reentrant form fills a local
    // tm rather than shared storage.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace qgs
