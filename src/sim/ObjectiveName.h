// The short name the runner's reports and logs give an objective kind
// ("Ice", "Moves"); "None" for a kind it does not know.
#pragma once

#include "app/grid/GridTypes.h"

namespace sim {

const char* objectiveShortName(app::SinglePlayerObjectiveType type);

}  // namespace sim
