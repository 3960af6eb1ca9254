/*
 * Maps the five food tile types to their match objectives through one switch; other types reach
 * the default and give nullopt, so a caller must check for a value before using the result.
 */
#include "app/match/TileObjective.h"

namespace app {

std::optional<SinglePlayerObjectiveType> MatchObjectiveForTile(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return SinglePlayerObjectiveType::MatchDairy;
        case TileType::TileMeat:
            return SinglePlayerObjectiveType::MatchMeat;
        case TileType::TileGrain:
            return SinglePlayerObjectiveType::MatchGrain;
        case TileType::TileVeg:
            return SinglePlayerObjectiveType::MatchVegetabe;
        case TileType::TileCandy:
            return SinglePlayerObjectiveType::MatchCandy;
        default:
            return std::nullopt;
    }
}

}  // namespace app
