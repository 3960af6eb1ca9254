// The seasonings: board special tiles, a per-player currency and the cost of a
// kingdom's idle game. (The player record needs only the values; the static
// data's shared types complete this file.)
#pragma once

#include <cstdint>

namespace app {

enum class SeasoningTileType : std::int32_t {
    None = 0,
    Ketchup = 1,
    Basil = 2,
    Gravy = 3,
    Sprinkles = 4,
    Caviar = 5,
    Gold = 6,
    Mayo = 7,
    Mustard = 8,
    Chocolate = 9,
};

}  // namespace app
