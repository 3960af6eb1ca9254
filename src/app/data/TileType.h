// The kinds of board tile. Static records name tiles by these enumerator
// names (recipe effect groups, quest targets).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class TileType : std::int32_t {
    TileBlank = -1,
    TileDairy = 0,
    TileMeat = 1,
    TileGrain = 2,
    TileVeg = 3,
    TileCandy = 4,
    TileSpecialNoMatch = 5,
    TileSinglePlayerDrop = 100,
};

// The enumerator name, exact case; digits give a value, but only a value
// that names a tile kind (data never gets an undefined kind through here).
std::optional<TileType> TileTypeFromName(std::string_view text);
// "TileMeat"; "" for a value outside the enumeration.
std::string_view TileTypeName(TileType type);
bool IsTileType(std::int32_t value);

}  // namespace app
