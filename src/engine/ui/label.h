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
    RoutineHandle fade_;
};

}  // namespace eng
