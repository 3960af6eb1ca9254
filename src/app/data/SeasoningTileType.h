// The seasonings: board special tiles, a per-player currency and the cost of a
// kingdom's idle game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/fields.h"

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

// "Ketchup" .. "Chocolate" for 1..9; "" for None and anything else.
std::string GetSeasoningName(SeasoningTileType type);
// The name in any case (blanks around it ignored), or digits of a defined value.
std::optional<SeasoningTileType> SeasoningTileTypeFromName(std::string_view text);

// One seasoning a kingdom's idle run costs.
struct SeasoningTypeAndCost {
    SeasoningTileType tileType = SeasoningTileType::None;
    int cost = 0;

    SeasoningTypeAndCost() = default;
    SeasoningTypeAndCost(SeasoningTileType type, int amount) : tileType(type), cost(amount) {}
    SeasoningTileType TileType() const { return tileType; }
    int Cost() const { return cost; }
    bool operator==(const SeasoningTypeAndCost&) const = default;

    ENG_FIELDS(tileType, cost)
};

}  // namespace app
