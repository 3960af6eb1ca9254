// Clicks for tests and scripted runs, through the same input path as a
// player's finger. Each click steps the world two frames: pointer down in
// the first, up in the second (frameSeconds each).
#pragma once

#include <string_view>

#include "engine/math.h"

namespace eng {

class World;

// Clicks the centre of the UI object at "Root/Child/Leaf". False (with a
// warning, and no frames stepped) when the object is missing, inactive, has
// no rect, or something else is on top at its centre.
bool clickPath(World& world, std::string_view path, double frameSeconds = 1.0 / 60);
void clickAt(World& world, Vec2 screen, double frameSeconds = 1.0 / 60);

}  // namespace eng
