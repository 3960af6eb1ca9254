// The icon of each campaign objective, shared by every list of a level's
// objectives: the match HUD's counters, the level confirm and the turn
// intermission. The kinds without an icon of their own show the likes'.
#pragma once

#include <string>

#include "app/grid/GridTypes.h"

namespace app {

std::string ObjectiveIconSprite(SinglePlayerObjectiveType type);

// Whether a level's objective is listed (the move limit is the level's
// length, not something to do).
bool ObjectiveListed(SinglePlayerObjectiveType type);

}  // namespace app
