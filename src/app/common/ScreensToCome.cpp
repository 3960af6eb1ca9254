#include "app/common/ScreensToCome.h"

#include <algorithm>
#include <array>

namespace app {

bool ScreenToCome(std::string_view screenId) {
    // clang-format off
    // Every named screen ships now; a screen named before its template
    // lands goes here until it does.
    static constexpr std::array<std::string_view, 0> kToCome = {};
    // clang-format on
    return std::find(kToCome.begin(), kToCome.end(), screenId) != kToCome.end();
}

}  // namespace app
