/*
 * Maps an objective kind to a short label through a single switch over string literals, so the
 * returned pointer stays valid for the whole run and nobody frees it.
 */
#include "sim/ObjectiveName.h"

namespace sim {

const char* objectiveShortName(app::SinglePlayerObjectiveType type) {
    using T = app::SinglePlayerObjectiveType;
    switch (type) {
        case T::GetLikes:
            return "Likes";
        case T::MatchAnyColor:
            return "Any";
        case T::MatchDairy:
            return "Dairy";
        case T::MatchMeat:
            return "Meat";
        case T::MatchGrain:
            return "Grain";
        case T::MatchVegetabe:
            return "Veg";
        case T::MatchCandy:
            return "Candy";
        case T::ServeMeals:
            return "Meals";
        case T::BreakIceBlocks:
            return "Ice";
        case T::BreakConcreteBlocks:
            return "Concrete";
        case T::DropBlockToBottom:
            return "Drop";
        case T::MoveLimit:
            return "Moves";
        case T::TimeLimit:
            return "Time";
        case T::BreakJellyBlocks:
            return "Jelly";
        // A kind with no case above lands here, so a new one shows as "None" in a level's open
        // objectives until it gets its own label.
        default:
            return "None";
    }
}

}  // namespace sim
