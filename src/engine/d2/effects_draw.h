// Draw commands for particles and trails. They paint over the canvases,
// as the board's bursts and the recipe trails fly above the UI. Points are
// world positions mapped to the screen by worldToScreen.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/transform.h"

namespace eng {

class ParticleSystem;
class TrailRenderer;
class World;

void appendParticles(const ParticleSystem& system, DrawList& list, const Affine2& worldToScreen);
void appendTrail(const TrailRenderer& trail, DrawList& list, const Affine2& worldToScreen);
// Every active particle system and trail, in creation order.
void appendEffects(World& world, DrawList& list, const Affine2& worldToScreen = {});

}  // namespace eng
