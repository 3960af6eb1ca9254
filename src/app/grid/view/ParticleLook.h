// What an effect asked of one particle system beyond the engine emitter's
// own settings: its start colour and the row or frame of its texture sheet.
// The emitter draws plain particles; the look is kept on the same object so
// that the window and the headless run show and record the same thing.
#pragma once

#include <optional>

#include "app/data/TileType.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace app {

class ParticleLook : public eng::Component {
public:
    eng::Color startColor = eng::Color::white();
    int sheetRow = 0;
    int startFrame = 0;
    int playCount = 0;  // times an effect played this system
};

// The look of the system's object, added on first use; null for no system.
inline ParticleLook* LookOf(eng::ParticleSystem* system) {
    if (!system) return nullptr;
    eng::GameObject& go = system->gameObject();
    if (auto* look = go.getComponent<ParticleLook>()) return look;
    return go.addComponent<ParticleLook>();
}

// Plays the system and counts it on its look.
inline void PlayParticles(eng::ParticleSystem* system) {
    if (!system) return;
    system->play();
    ++LookOf(system)->playCount;
}

// The tint of a popping food tile; none for the other kinds.
inline std::optional<eng::Color> TileBurstColor(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return eng::Color(1, 235 / 255.0f, 4 / 255.0f, 1);
        case TileType::TileMeat:
            return eng::Color(1, 0, 0, 1);
        case TileType::TileGrain:
            return eng::Color(1, 0.5f, 0.125f, 1);
        case TileType::TileVeg:
            return eng::Color(0, 1, 0, 1);
        case TileType::TileCandy:
            return eng::Color(1, 0, 1, 1);
        default:
            return std::nullopt;
    }
}

// The row of a food kind's icon in the board's particle texture sheets.
inline std::optional<int> TileSheetRow(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return 4;
        case TileType::TileMeat:
            return 0;
        case TileType::TileGrain:
            return 3;
        case TileType::TileVeg:
            return 2;
        case TileType::TileCandy:
            return 1;
        default:
            return std::nullopt;
    }
}

}  // namespace app
