// Fills the draw list for a frame: world sprites first (under), then every
// canvas in draw order with its elements back to front, then particles and
// trails on top. The application
// sets world.drawHook to call buildDrawList; headless runs may skip it.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/transform.h"

namespace eng {

class World;

// Elements faded out completely by their colour or groups draw nothing.
void appendCanvases(World& world, DrawList& list);
// Clears world.drawList() and fills it; worldToScreen places the sprites.
void buildDrawList(World& world, const Affine2& worldToScreen = {});

}  // namespace eng
