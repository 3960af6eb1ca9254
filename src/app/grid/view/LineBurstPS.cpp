/*
 * Colours a line burst by food kind and plays it, writing the tint and sheet row to the systems'
 * ParticleLook before mainPS starts.
 */
#include "app/grid/view/LineBurstPS.h"

#include "app/grid/view/ParticleLook.h"

namespace app {

void LineBurstPS::SetTextureAndPlay(TileType type) {
    const eng::Color* color = nullptr;
    switch (type) {
        case TileType::TileDairy:
            color = &dairyColor;
            break;
        case TileType::TileMeat:
            color = &meatColor;
            break;
        case TileType::TileGrain:
            color = &grainColor;
            break;
        case TileType::TileVeg:
            color = &vegColor;
            break;
        case TileType::TileCandy:
            color = &candyColor;
            break;
        default:
            break;
    }
    if (color) {
        if (auto* look = LookOf(colorPS)) look->startColor = *color;
        // A non-null colour means one of the five food kinds, and TileSheetRow has a row for each;
        // a kind added to the switch above needs a row there too.
        const int row = *TileSheetRow(type);
        for (eng::ParticleSystem* tex : {texPS1, texPS2})
            if (auto* look = LookOf(tex)) look->sheetRow = row;
    }
    PlayParticles(mainPS);
}

}  // namespace app
