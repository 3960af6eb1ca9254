// HTML form bodies: names and values percent-encoded (RFC 3986 unreserved
// characters pass, everything else as %XX), joined as name=value&...
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

std::string percentEncode(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string formBody(const FormFields& fields);

}  // namespace platform
