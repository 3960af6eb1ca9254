// The burst that runs along the row or column of a matched line special.
#pragma once

#include "app/data/TileType.h"
#include "engine/component.h"
#include "engine/d2/particle_system.h"
#include "engine/math.h"

namespace app {

class LineBurstPS : public eng::Component {
public:
    // Shared by every line burst.
    static constexpr eng::Color candyColor{0, 0, 1, 1};
    static constexpr eng::Color grainColor{0, 0, 0, 1};
    static constexpr eng::Color meatColor{1, 0, 0, 1};
    static constexpr eng::Color dairyColor{1, 0, 0, 1};
    static constexpr eng::Color vegColor{0, 0, 0, 1};

    eng::ParticleSystem* mainPS = nullptr;
    eng::ParticleSystem* colorPS = nullptr;
    eng::ParticleSystem* texPS1 = nullptr;
    eng::ParticleSystem* texPS2 = nullptr;

    // Food kinds tint colorPS and pick the sheet row of both texture
    // systems; other kinds keep what they have. mainPS plays in every case.
    void SetTextureAndPlay(TileType type);
};

}  // namespace app
