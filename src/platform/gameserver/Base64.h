// Base64 as the game server's messages carry it: the standard alphabet with
// padding for match data, the URL-safe one without padding in session
// tokens. Decoding accepts either alphabet, with or without padding, and
// refuses anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform
