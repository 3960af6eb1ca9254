// The board effects a recipe can have; recipe records name them in their
// effect texts. DESTROY_SQUARE, SPECIAL and STEAL do nothing on the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class RecipeEffect : std::int32_t {
    CONVERSION = 0,
    CREATE_SPECIAL = 1,
    CROSS_WIPE = 2,
    DESTROY = 3,
    DESTROY_BOMB_EFFECT = 4,
    DESTROY_SQUARE = 5,
    EXPLODE = 6,
    HORIZONTAL_WIPE = 7,
    SHUFFLE = 8,
    SPECIAL = 9,
    SPECIAL_CLUSTER = 10,
    STEAL = 11,
    SWAP_RANDOM = 12,
    SWAP_DESIGNATED_TILES = 13,
    TRIPLE_WIPE_HORIZONTAL = 14,
    TRIPLE_WIPE_VERTICAL = 15,
    VERTICAL_WIPE = 16,
    DESTROY_ONE_OF_A_KIND = 17,
    GAIN_LIKES = 18,
    CREATE_BLOCK = 19,
};

inline constexpr int kRecipeEffectCount = 20;

// The name in any case, blanks around it ignored; digits give the value
// when it is one of the effects.
std::optional<RecipeEffect> RecipeEffectFromName(std::string_view text);
std::string_view RecipeEffectName(RecipeEffect effect);  // "" outside the enumeration

// False for the three effects without a board handler.
bool RecipeEffectHasHandler(RecipeEffect effect);
// How many tile types the effect reads: 1 for those that work on one tile
// type, 2 for the designated swap (its whole list), 0 for the rest.
int RecipeEffectTilesNeeded(RecipeEffect effect);

}  // namespace app
