/*
 * Stores the start frame on the pickup system's look before playing; values outside 1 to 9 keep
 * the previous frame.
 */
#include "app/grid/view/SeasoningCollectPS.h"

#include "app/grid/view/ParticleLook.h"

namespace app {

void SeasoningCollectPS::SetSeasoningTextureAndPlay(SeasoningTileType seasoning) {
    const int value = static_cast<int>(seasoning);
    if (value >= 1 && value <= 9)
        if (auto* look = LookOf(pickupPS)) look->startFrame = value - 1;
    PlayParticles(pickupPS);
}

}  // namespace app
