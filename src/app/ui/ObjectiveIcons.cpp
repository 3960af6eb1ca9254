/*
 * Maps an objective type to its sprite path and decides which types appear in a list. The two
 * answers are independent, so a type that is not listed still gets a path.
 */
#include "app/ui/ObjectiveIcons.h"

namespace app {

std::string ObjectiveIconSprite(SinglePlayerObjectiveType type) {
    using T = SinglePlayerObjectiveType;
    switch (type) {
        case T::MatchAnyColor:
            return "icons/icon_star";
        case T::MatchDairy:
            return "food/tile_dairy";
        case T::MatchMeat:
            return "food/tile_meat";
        case T::MatchGrain:
            return "food/tile_grain";
        case T::MatchVegetabe:
            return "food/tile_veg";
        case T::MatchCandy:
            return "food/tile_candy";
        case T::ServeMeals:
            return "stage/face_yum";
        case T::BreakIceBlocks:
            return "board/block_ice";
        case T::BreakConcreteBlocks:
            return "board/block_concrete";
        case T::DropBlockToBottom:
            return "food/tile_drop";
        case T::BreakJellyBlocks:
            return "board/block_jelly";
        // None and MoveLimit have no case above and end here too, so the result is never an empty
        // path.
        default:
            return "icons/icon_heart";
    }
}

// Works by exclusion: a type newly added to the enum is listed at once, and shows the heart until
// it gets its own case above.
bool ObjectiveListed(SinglePlayerObjectiveType type) {
    return type != SinglePlayerObjectiveType::None && type != SinglePlayerObjectiveType::MoveLimit;
}

}  // namespace app
