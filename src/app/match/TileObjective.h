// The single-player objective a matched food tile counts towards.
#pragma once

#include <optional>

#include "app/data/TileType.h"
#include "app/grid/GridTypes.h"

namespace app {

// MatchDairy .. MatchCandy for the five foods; none for other tiles.
std::optional<SinglePlayerObjectiveType> MatchObjectiveForTile(TileType type);

}  // namespace app
