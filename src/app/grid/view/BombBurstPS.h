// The bomb burst of an exploding tile: two tinted systems and one showing
// the kind's icon row.
#pragma once

#include "app/data/TileType.h"
#include "engine/component.h"
#include "engine/d2/particle_system.h"

namespace app {

class BombBurstPS : public eng::Component {
public:
    eng::ParticleSystem* colorPS1 = nullptr;
    eng::ParticleSystem* colorPS2 = nullptr;
    eng::ParticleSystem* texturePS = nullptr;
    eng::ParticleSystem* mainPS = nullptr;

    // Food kinds set the colours and the row; every kind then plays.
    void SetTextureAndPlay(TileType type);
};

}  // namespace app
