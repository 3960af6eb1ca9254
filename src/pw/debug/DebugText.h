// Text helpers shared by the debug overlay and the console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::debugtext {

// Pieces between "\r\n" and "\n" breaks, empty pieces kept ("a\n\nb" gives
// three; "" gives one empty piece).
std::vector<std::string> splitLines(std::string_view text);

// Log text shown on a label as written: '<' becomes U+2039 so nothing in it
// reads as a style tag. Without this a line naming a tag would make the
// label warn, and the console would print that warning, which warns again.
std::string literal(std::string_view text);

}  // namespace pw::debugtext
