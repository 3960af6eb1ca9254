/*
 * Parses rich text when it is set, draws the plain result and fades the alpha over time.
 * appendDraw() reuses the stored parse and scales the text by the transforms below the canvas. A
 * fade runs as a routine whose handle is kept so that the next fade can replace it.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace eng {

void Label::setText(std::string raw) {
    // Setting the same text every frame costs no new parse and does not repeat the tag warnings.
    if (raw == raw_) return;
    raw_ = std::move(raw);
    parsed_ = parseRichText(raw_);
    for (const std::string& tag : parsed_.unknown)
        Log::warning("Label " + gameObject().name() + ": unsupported tag " + tag +
                     " shown as text");
}

void Label::fadeAlpha(float target, double seconds) {
    target = clamp01(target);
    // Two running fades would both write the alpha each frame.
    if (fade_.running()) stopRoutine(fade_);
    fade_ = {};
    if (seconds <= 0 || !gameObject().activeInHierarchy()) {
        setAlpha(target);
        return;
    }
    fade_ = startRoutine(fadeRoutine(alpha(), target, seconds));
}

Routine Label::fadeRoutine(float from, float to, double seconds) {
    double elapsed = 0;
    while (elapsed < seconds) {
        // Waits first, so the alpha starts to move in the frame after the call.
        co_await nextFrame();
        elapsed += world().time().unscaledDeltaTime;
        setAlpha(lerpf(from, to, static_cast<float>(elapsed / seconds)));
    }
}

namespace {

// The label's height scale below its canvas: text grows and shrinks with
// the objects it sits on (a popping caption, a bouncing tray).
float labelScaleInCanvas(const GameObject& object) {
    float scale = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Stops before the canvas's own scale is multiplied in: scales of 1.5 and 0.5 below it
        // give 0.75.
        if (t->gameObject().getComponent<Canvas>()) break;
        scale *= std::fabs(t->localScale().y);
    }
    return scale;
}

}  // namespace

void Label::appendDraw(DrawList& list, float groupAlpha) const {
    if (parsed_.plain.empty()) return;
    const float scale = labelScaleInCanvas(gameObject());
    // Shrunk away: nothing to draw.
    if (scale * fontSize_ < 0.5f) return;
    DrawCommand cmd = commandFor(DrawCommand::Kind::Text, groupAlpha);
    cmd.text = parsed_.plain;
    cmd.fontSize = fontSize_ * scale;
    cmd.alignment = static_cast<int>(alignment_);
    cmd.font = font_;
    cmd.outline = outline_;
    // commandFor() faded only the main colour; without this the outline and shadow would stay
    // behind when a group fades out.
    cmd.outline.a *= groupAlpha;
    cmd.outlineWidth = outlineWidth_ * scale;
    cmd.shadow = shadow_;
    cmd.shadow.a *= groupAlpha;
    cmd.shadowOffset = shadowOffset_;
    list.commands.push_back(std::move(cmd));
}

}  // namespace eng
