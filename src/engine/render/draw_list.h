// What a frame draws, as flat primitives in back-to-front order, in logical
// screen units (origin bottom-left, y up). The UI and sprite systems fill
// it; a backend paints it (SDL2) or ignores it (headless). Tests can read
// it to check what would be on screen.
//
// Object names travel in debugName only; they are painted solely when the
// list asks for it (the debug overlay's toggle), never in a normal run.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class RuntimePictures;

// One corner of a triangle mesh (trails, skeleton regions cut to a shape).
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // v up, like DrawCommand::uv
};

struct DrawCommand {
    enum class Kind { Rect, Sprite, Text, Triangles } kind = Kind::Rect;
    // Corners bottom-left, top-left, top-right, bottom-right (rotation and scale applied).
    Vec2 corners[4];
    Color color;
    // sprite: image file path, or a picture made at run time ("picture:..."),
    // or empty: a plain box
    std::string texture;
    Rect uv{0, 0, 1, 1};
    float fillAmount = 1;  // horizontal fill for filled images
    std::string text;      // text: the string (tags stripped)
    float fontSize = 0;
    int alignment = 0;          // text: 0 left, 1 centre, 2 right
    std::string font;           // text: "title" or "body" (empty: body)
    Color outline{0, 0, 0, 0};  // text: drawn round the glyphs when alpha > 0
    float outlineWidth = 0;
    Color shadow{0, 0, 0, 0};  // text: drawn under the glyphs when alpha > 0
    Vec2 shadowOffset{3, -3};
    // Screen rect outside which nothing of this command shows (scroll views, masks).
    bool clipped = false;
    Rect clip;
    std::vector<DrawVertex> vertices;  // triangles: three per triangle
    std::string debugName;
};

struct DrawList {
    Vec2 screenSize{1080, 1920};
    // What shows where nothing is drawn (the camera's background colour).
    Color background{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    // Debug overlay: paint each element's name over it.
    bool showNames = false;
    // Where "picture:..." textures come from (the world's own).
    const RuntimePictures* pictures = nullptr;
    void clear() { commands.clear(); }
};

}  // namespace eng
