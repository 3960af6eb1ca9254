// One sprite of a sprite sheet, as data refers to it: the sheet's resource
// path and the sprite's position in the sheet. An empty path means "none".
#pragma once

#include <string>
#include <utility>

namespace pw {

struct SpriteIndex {
    SpriteIndex() = default;
    SpriteIndex(std::string path, int index) : path(std::move(path)), index(index) {}

    std::string path;
    int index = 0;
};

}  // namespace pw
