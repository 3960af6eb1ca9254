// The kind of match being played.
#pragma once

#include <cstdint>

namespace app {

enum class PlayerMode : std::int32_t { None = 0, Pvp = 1, SinglePlayer = 2, Tutorial = 3 };

}  // namespace app
