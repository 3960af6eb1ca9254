// Shared kinds of the match board: special tiles, blocks, the single-player
// objectives and the name of the seeded random session that both phones of
// a match replay. Tile kinds live in app/data/TileType.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/data/TileType.h"

namespace app {

enum class SpecialTileType : std::int32_t {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Burst = 3,
    Square = 4,
    Cross = 5,
};

enum class BlockType : std::int32_t {
    NONE = 0,
    ICE = 1,
    LOCK = 2,
    CONCRETE = 3,
    JELLY = 4,  // counts as no block for every board query
    EMPTY = 5,  // a hole in a hand-made layout
};

enum class SinglePlayerObjectiveType : std::int32_t {
    None = 0,
    GetLikes = 1,
    MatchAnyColor = 2,
    MatchDairy = 3,
    MatchMeat = 4,
    MatchGrain = 5,
    MatchVegetabe = 6,  // spelled so in the level data
    MatchCandy = 7,
    ServeMeals = 8,
    BreakIceBlocks = 9,
    BreakConcreteBlocks = 10,
    DropBlockToBottom = 11,
    MoveLimit = 12,
    TimeLimit = 13,
    BreakJellyBlocks = 14,
};

struct LevelActions {
    // Every draw that both phones must repeat comes from this session.
    static constexpr std::string_view RANDOM_SESSION_ID = "level-random-session";
};

// "Horizontal", "ICE", ...; "" for a value outside the enumeration.
std::string_view SpecialTileTypeName(SpecialTileType type);
std::string_view BlockTypeName(BlockType type);

}  // namespace app
