// A picture a slot can show. The stand-in draws only rectangles, so an
// attachment is a name, a kind and a size; the path names the image.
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
    bool operator==(const Attachment&) const = default;
};

}  // namespace eng
