// Nine-slice drawing: a sprite with border insets keeps its corners at their
// pixel size and stretches only its edges and middle, so one small panel
// image fits any box. The quad may be rotated or scaled; the slices follow
// its edges. Borders larger than the box shrink in proportion.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite_atlas.h"

namespace eng {

// Appends nine sprite commands (row by row from the bottom-left) cut from base.
void appendNineSlice(DrawList& list, const DrawCommand& base, const SpriteRef& sprite);

}  // namespace eng
