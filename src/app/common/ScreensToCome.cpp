#include "app/common/ScreensToCome.h"

#include <algorithm>
#include <array>

namespace app {

bool ScreenToCome(std::string_view screenId) {
    // clang-format off
    static constexpr std::array<std::string_view, 1> kToCome = {
        "TutorialPopup",
    };
    // clang-format on
    return std::find(kToCome.begin(), kToCome.end(), screenId) != kToCome.end();
}

}  // namespace app
