// Clipping for canvas elements. A RectMask on an object cuts everything
// below it to its rect; a ScrollRect cuts its content to its viewport (its
// own rect when none is set). Clips nest: an element shows only where all
// the clipping rects above it overlap. Rotated rects clip to their screen
// bounding box.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Graphic;

class RectMask : public Component {
public:
    void awake() override;
};

// The screen rect a graphic is cut to, or nothing when no clip lies above it.
std::optional<Rect> clipRectOf(const Graphic& graphic);

}  // namespace eng
