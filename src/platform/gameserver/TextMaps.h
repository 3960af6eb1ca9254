// The small JSON reader the game's remote-call replies need: a JSON array of
// objects, each turned into a map of its text members (members of any other
// type are left out). None when the text is not such an array.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TextMap = std::map<std::string, std::string>;

std::optional<std::vector<TextMap>> readTextMaps(std::string_view json);

}  // namespace platform
