/*
 * Keeps the pictures and the knob position of a switch in step with the Toggle beside it. start
 * places the switch once and then subscribes, so each later change runs UpdateState, which swaps
 * sprites and starts a slide. onEnable skips the slide and sets the end position directly.
 */
#include "app/ui/widgets/SwitchBehaviour.h"

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "app/ui/widgets/AnchorTween.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace app {

void SwitchBehaviour::start() {
    // Runs before the Toggle is looked up, so a switch without one still shows a full look. With a
    // Toggle that is off, the call at the end replaces this slide.
    UpdateState(true);
    eng::Toggle* toggle = getComponent<eng::Toggle>();
    toggle_ = toggle;
    if (!toggle) {
        eng::Log::warning("[SwitchBehaviour] '" + gameObject().name() +
                          "' has no Toggle; the switch stays on");
        return;
    }
    subscribe(toggle->onValueChanged, [this](bool) {
        // Reads the toggle's current state instead of the event's argument.
        if (eng::Toggle* t = toggle_.get()) UpdateState(t->isOn());
    });
    UpdateState(toggle->isOn());
}

void SwitchBehaviour::onEnable() {
    eng::Toggle* toggle = toggle_.get();
    eng::RectTransform* knob = sliderGraphic ? sliderGraphic->rectTransform() : nullptr;
    // Before start has run toggle_ is empty, so nothing moves here and start does the first
    // placing.
    if (!toggle || !knob) return;
    const eng::Vec2 target = toggle->isOn() ? kOnAnchor : kOffAnchor;
    knob->setAnchors(target, target);
}

void SwitchBehaviour::UpdateState(bool pOn) {
    if (background) background->setSprite(pOn ? frameOnSprite : frameOffSprite);
    if (!sliderGraphic) return;
    sliderGraphic->setSprite(pOn ? sliderOnSprite : sliderOffSprite);
    eng::RectTransform* knob = sliderGraphic->rectTransform();
    if (!knob) return;
    const eng::Vec2 target = pOn ? kOnAnchor : kOffAnchor;
    // Two slides at once would both write the knob's anchors each frame, so the running one ends
    // first.
    if (sliderCoroutine_.running()) stopRoutine(sliderCoroutine_);
    sliderCoroutine_ = startRoutine(tweenToAnchor(*this, *knob, target, target, kSlideSeconds));
}

void SwitchBehaviour::registerType() {
    eng::ComponentRegistry::add<SwitchBehaviour>(
        "SwitchBehaviour",
        [](SwitchBehaviour& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            s.frameOnSprite = eng::jsonString(f, "frameOnSprite", s.frameOnSprite);
            s.frameOffSprite = eng::jsonString(f, "frameOffSprite", s.frameOffSprite);
            s.sliderOnSprite = eng::jsonString(f, "sliderOnSprite", s.sliderOnSprite);
            s.sliderOffSprite = eng::jsonString(f, "sliderOffSprite", s.sliderOffSprite);
            bindRef(ctx, f, "background", s.background);
            bindRef(ctx, f, "sliderGraphic", s.sliderGraphic);
        });
}

}  // namespace app
