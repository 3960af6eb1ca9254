// The order in which canvases paint their elements, back to front; pointer
// hits take the reverse. Canvases that draw separately (root canvases and
// nested ones overriding the sort order) go by sort order, then creation
// order. Within one, the hierarchy depth first: a parent under its
// children, later siblings over earlier ones.
#pragma once

#include <vector>

namespace eng {

class Canvas;
class Graphic;
class World;

std::vector<Canvas*> canvasesInDrawOrder(World& world);
// Active-and-enabled graphics of every canvas, back to front.
std::vector<Graphic*> graphicsInDrawOrder(World& world);

}  // namespace eng
