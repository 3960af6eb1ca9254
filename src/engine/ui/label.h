// A text element with the rich-text subset of rich_text.h. The raw text is
// kept as set; plainText() is what is drawn. Alpha fades run on unscaled
// time, so they finish while the game is paused (time scale 0).
#pragma once

#include <string>

#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace eng {

class Label : public Graphic {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    const std::string& text() const { return raw_; }
    void setText(std::string raw);
    const std::string& plainText() const { return parsed_.plain; }
    const std::vector<TextRun>& runs() const { return parsed_.runs; }

    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    // "title" (the rounded display face) or "body" (the default).
    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }
    // Where text sits on art: an outline round the glyphs and/or a drop
    // shadow; a colour with zero alpha turns either off.
    Color outline() const { return outline_; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(Color c, float width) {
        outline_ = c;
        outlineWidth_ = width > 0 ? width : 0;
    }
    Color shadow() const { return shadow_; }
    Vec2 shadowOffset() const { return shadowOffset_; }
    void setShadow(Color c, Vec2 offset = {3, -3}) {
        shadow_ = c;
        shadowOffset_ = offset;
    }

    // Moves the colour's alpha to target over seconds of unscaled time,
    // replacing a fade in progress. Zero seconds, or an inactive object, sets it now.
    void fadeAlpha(float target, double seconds);
    bool fading() const { return fade_.running(); }

    void appendDraw(DrawList& list, float groupAlpha) const override;

private:
    Routine fadeRoutine(float from, float to, double seconds);

    std::string raw_;
    RichText parsed_;
    float fontSize_ = 36;
    Alignment alignment_ = Alignment::Left;
    std::string font_ = "body";
    Color outline_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    Color shadow_{0, 0, 0, 0};
    Vec2 shadowOffset_{3, -3};
    RoutineHandle fade_;
};

}  // namespace eng
