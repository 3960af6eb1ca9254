// The pick-up sparkle of a popped seasoning tile.
#pragma once

#include "app/data/SeasoningTileType.h"
#include "engine/component.h"
#include "engine/d2/particle_system.h"

namespace app {

class SeasoningCollectPS : public eng::Component {
public:
    eng::ParticleSystem* pickupPS = nullptr;

    // Ketchup .. Chocolate pick the sheet's start frame (0 .. 8); None only plays.
    void SetSeasoningTextureAndPlay(SeasoningTileType seasoning);
};

}  // namespace app
