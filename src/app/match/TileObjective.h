// The single-player objective a matched food tile counts towards.
#pragma once

#include <optional>

#include "app/grid/GridTypes.h"
#include "app/grid/TileType.h"

namespace app {

// MatchDairy .. MatchCandy for the five foods; none for other tiles.
std::optional<SinglePlayerObjectiveType> MatchObjectiveForTile(TileType type);

}  // namespace app
