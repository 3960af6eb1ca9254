// A sprite on the canvas, or a named placeholder box while it has none.
// Filled images draw the left fillAmount of their width (timer bars).
#pragma once

#include <string>

#include "engine/render/runtime_pictures.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    const std::string& sprite() const { return sprite_; }
    // A picture made at run time ("picture:...") is held while it is shown.
    void setSprite(std::string path);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }

    void appendDraw(DrawList& list, float groupAlpha) const override;

private:
    std::string sprite_;
    PictureHandle picture_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
};

}  // namespace eng
