// The game's input actions. MOUSE_MOVE is derived by the hub from pointer
// motion and never has a binding of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

enum class INPUT_TYPE : std::int32_t {
    MOUSE_L = 0,
    MOUSE_M = 1,
    MOUSE_R = 2,
    MOUSE_SCROLL_UP = 3,
    MOUSE_SCROLL_DOWN = 4,
    MOUSE_MOVE = 5,
    MOVE_LEFT = 6,
    MOVE_RIGHT = 7,
    MOVE_UP = 8,
    MOVE_DOWN = 9,
    UI_DENY = 10,
    UI_OK = 11,
    UI_ESC = 12,
    ROTATE_LEFT = 13,
    ROTATE_RIGHT = 14,
    SWIPE_LEFT = 15,
    SWIPE_RIGHT = 16,
    SWIPE_UP = 17,
    SWIPE_DOWN = 18,
};

// The member name ("UI_ESC"); the number as text for a value outside the enum.
std::string inputTypeName(INPUT_TYPE type);
// By exact member name, or a number in range; nothing otherwise.
std::optional<INPUT_TYPE> inputTypeFromName(std::string_view name);

}  // namespace pw
