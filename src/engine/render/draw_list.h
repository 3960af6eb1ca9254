// What a frame draws, as flat primitives in back-to-front order, in logical
// screen units (origin bottom-left, y up). The UI and sprite systems fill
// it; a backend paints it (SDL2) or ignores it (headless). Tests can read
// it to check what would be on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

struct DrawCommand {
    enum class Kind { Rect, Sprite, Text } kind = Kind::Rect;
    // Corners bottom-left, top-left, top-right, bottom-right (rotation and scale applied).
    Vec2 corners[4];
    Color color;
    std::string texture;  // sprite: image file path (may be empty: draw a placeholder)
    Rect uv{0, 0, 1, 1};
    float fillAmount = 1;  // horizontal fill for filled images
    std::string text;      // text: the string (tags stripped); placeholders: the element's name
    float fontSize = 0;
    int alignment = 0;  // text: 0 left, 1 centre, 2 right
    std::string debugName;
};

struct DrawList {
    Vec2 screenSize{1080, 1920};
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

}  // namespace eng
