/*
 * Parses the text without exceptions and copies each object's text members into a map, keeping the
 * array's order.
 */
#include "platform/gameserver/TextMaps.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::vector<TextMap>> readTextMaps(std::string_view text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) return std::nullopt;
    std::vector<TextMap> out;
    out.reserve(parsed.size());
    for (const auto& element : parsed) {
        // One element that is no object voids the whole answer, while an empty array gives an
        // empty list.
        if (!element.is_object()) return std::nullopt;
        TextMap map;
        for (const auto& [key, value] : element.items())
            if (value.is_string()) map[key] = value.get<std::string>();
        out.push_back(std::move(map));
    }
    return out;
}

}  // namespace platform
