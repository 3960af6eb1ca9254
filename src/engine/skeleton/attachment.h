// A picture a slot can show: a name, a kind, a size and its offset from the
// slot's bone; the path names the image (a sprite reference such as
// "food/tile_dairy" or a PNG path).
#pragma once

#include <string>

namespace eng {

enum class AttachmentType { Region, Mesh };

struct Attachment {
    std::string name;
    AttachmentType type = AttachmentType::Region;
    std::string path;  // image to draw; the loader fills in the name when absent
    float width = 0;
    float height = 0;
    float x = 0, y = 0, rotation = 0;  // centre and turn relative to the bone
    bool operator==(const Attachment&) const = default;
};

}  // namespace eng
