// A sprite as the asset layer hands it out: which image, how big, where its
// pivot is. Drawing and texture upload belong to the renderer.
#pragma once

#include <array>
#include <string>

#include "engine/math.h"

namespace eng {

struct Sprite {
    std::string name;
    std::string path;  // the PNG on disk; empty for a sprite declared without an image
    int width = 0;     // pixels
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size, from the bottom-left
    // Pixel area inside the image (x, y from the bottom-left); the whole image when not declared.
    Rect area;
    std::array<float, 4> border{};  // nine-slice insets in pixels: left, bottom, right, top
};

}  // namespace eng
