/*
 * Maps tile kinds to names and back by searching one table, which also decides which numbers count
 * as a tile kind.
 */
#include "app/data/TileType.h"

#include <array>
#include <utility>

#include "app/data/DataText.h"

namespace app {

namespace {

// Pairs are used because the values have gaps (-1, 0 to 5, 100). The size must match the rows: a
// spare row would pair value 0 with an empty name, and empty text would then parse as TileDairy.
constexpr std::array<std::pair<TileType, std::string_view>, 8> kNames{{
    {TileType::TileBlank, "TileBlank"},
    {TileType::TileDairy, "TileDairy"},
    {TileType::TileMeat, "TileMeat"},
    {TileType::TileGrain, "TileGrain"},
    {TileType::TileVeg, "TileVeg"},
    {TileType::TileCandy, "TileCandy"},
    {TileType::TileSpecialNoMatch, "TileSpecialNoMatch"},
    {TileType::TileSinglePlayerDrop, "TileSinglePlayerDrop"},
}};

}  // namespace

bool IsTileType(std::int32_t value) {
    for (const auto& [type, name] : kNames)
        if (static_cast<std::int32_t>(type) == value) return true;
    return false;
}

std::optional<TileType> TileTypeFromName(std::string_view text) {
    for (const auto& [type, name] : kNames)
        if (name == text) return type;
    // "100" gives TileSinglePlayerDrop, while "6" gives nothing.
    if (std::optional<int> number = ParseWholeNumber(text); number && IsTileType(*number))
        return static_cast<TileType>(*number);
    return std::nullopt;
}

std::string_view TileTypeName(TileType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

}  // namespace app
