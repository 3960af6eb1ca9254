// One entry of a localisation table: the text (line breaks already
// substituted) and the font and placement to show it with.
#pragma once

#include <string>
#include <utility>

namespace pw {

class LocalizationData {
public:
    LocalizationData(std::string id, std::string text, std::string font, float scale, float offsetX,
                     float offsetY)
        : _id(std::move(id)),
          _string(std::move(text)),
          _font(std::move(font)),
          _scale(scale),
          _offsetX(offsetX),
          _offsetY(offsetY) {}

    const std::string& id() const { return _id; }
    const std::string& data() const { return _string; }
    // Resource path: "Prefabs/Fonts/" and the table's font name.
    const std::string& font() const { return _font; }
    float scale() const { return _scale; }
    float offsetX() const { return _offsetX; }
    float offsetY() const { return _offsetY; }

    // "[PWLocalizationData] id:... data:... font:... scale:... offsetX:... offsetY:..."
    std::string toString() const;

private:
    std::string _id;
    std::string _string;
    std::string _font;
    float _scale;
    float _offsetX;
    float _offsetY;
};

}  // namespace pw
