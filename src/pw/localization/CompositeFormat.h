// Fills a composite format text: "{0}" takes the first argument, "{1}" the
// second, and so on; "{{" and "}}" stand for braces. An alignment or format
// part after the index ("{0,5}", "{0:N2}") is accepted and ignored: the
// arguments arrive already written as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// nullopt for a malformed text or an index without an argument.
std::optional<std::string> compositeFormat(std::string_view format,
                                           const std::vector<std::string>& args);

}  // namespace pw
