// Where a popped tile's trail goes: the recipe that can still use the tile.
// The recipe manager implements it; the gameplay scene hands it to the
// board's services.
#pragma once

#include "app/data/TileType.h"
#include "engine/math.h"

namespace app {

class BoardTrails {
public:
    virtual ~BoardTrails() = default;
    virtual void CreateTileRecipeTrail(TileType type, eng::Vec3 worldStart) = 0;
};

}  // namespace app
