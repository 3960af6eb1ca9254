// The kind of scene that is current; stamped on every flow raised.
#pragma once

#include <cstdint>

namespace app {

enum class GameStateEnum : std::int32_t { Init = 0, Hub = 1, Gameplay = 2, Results = 3 };

}  // namespace app
