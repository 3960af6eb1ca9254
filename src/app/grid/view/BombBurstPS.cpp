/*
 * Tints the bomb burst for kinds that have a burst colour, then starts the main system whether or
 * not there was one.
 */
#include "app/grid/view/BombBurstPS.h"

#include "app/grid/view/ParticleLook.h"

namespace app {

void BombBurstPS::SetTextureAndPlay(TileType type) {
    if (auto color = TileBurstColor(type)) {
        for (eng::ParticleSystem* ps : {colorPS1, colorPS2})
            if (auto* look = LookOf(ps)) look->startColor = *color;
        // A kind with a burst colour must also have a sheet row, since the row is read on the
        // strength of the colour.
        if (auto* look = LookOf(texturePS)) look->sheetRow = *TileSheetRow(type);
    }
    PlayParticles(mainPS);
}

}  // namespace app
