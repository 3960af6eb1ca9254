/*
 * Converts input actions to and from the text used for them, with plain numbers as the fallback in
 * both directions.
 */
#include "pw/input/INPUT_TYPE.h"

#include <charconv>

namespace pw {

namespace {

// Indexed by enum value, so the order must match INPUT_TYPE: index 12 has to stay "UI_ESC".
constexpr const char* kNames[] = {
    "MOUSE_L",    "MOUSE_M",     "MOUSE_R",    "MOUSE_SCROLL_UP", "MOUSE_SCROLL_DOWN",
    "MOUSE_MOVE", "MOVE_LEFT",   "MOVE_RIGHT", "MOVE_UP",         "MOVE_DOWN",
    "UI_DENY",    "UI_OK",       "UI_ESC",     "ROTATE_LEFT",     "ROTATE_RIGHT",
    "SWIPE_LEFT", "SWIPE_RIGHT", "SWIPE_UP",   "SWIPE_DOWN",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

}  // namespace

std::string inputTypeName(INPUT_TYPE type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kCount ? kNames[i] : std::to_string(i);
}

std::optional<INPUT_TYPE> inputTypeFromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<INPUT_TYPE>(i);
    // The whole text must be the number: "5" gives MOUSE_MOVE, while "5x" and "19" (equal to
    // kCount) give nothing.
    int number = -1;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (!name.empty() && ec == std::errc() && ptr == end && number >= 0 && number < kCount)
        return static_cast<INPUT_TYPE>(number);
    return std::nullopt;
}

}  // namespace pw
