// The board model's kinds that the level code reads, in one place.
#pragma once

#include "app/data/SeasoningTileType.h"
#include "app/data/TileType.h"
#include "app/grid/GridIndex.h"
#include "app/grid/GridTypes.h"
