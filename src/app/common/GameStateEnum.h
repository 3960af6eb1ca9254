// The kind of scene that is current; stamped on every flow raised and on
// every screen a flow opens (the framework keeps it as its opaque
// pw::ScreenState; these map one onto the other by value).
#pragma once

#include <cstdint>

#include "pw/screens/ScreenState.h"

namespace app {

enum class GameStateEnum : std::int32_t { Init = 0, Hub = 1, Gameplay = 2, Results = 3 };

constexpr pw::ScreenState ScreenStateOf(GameStateEnum state) {
    return static_cast<pw::ScreenState>(state);
}

constexpr GameStateEnum GameStateOf(pw::ScreenState state) {
    return static_cast<GameStateEnum>(state);
}

constexpr bool operator==(pw::ScreenState screen, GameStateEnum state) {
    return GameStateOf(screen) == state;
}

}  // namespace app
