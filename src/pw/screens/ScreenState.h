// The game state a screen was opened from, as the framework keeps it: an
// opaque id that only the game gives meaning to. The framework stores it,
// hands it back and compares it; the zero value is the state of a screen
// nobody stamped yet.
#pragma once

#include <cstdint>

namespace pw {

enum class ScreenState : std::int32_t {};

}  // namespace pw
