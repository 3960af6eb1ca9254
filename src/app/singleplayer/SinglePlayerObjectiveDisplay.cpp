/*
 * Counts one objective down and animates its icon. SetupObjectiveDisplay fills the counter and
 * caches the icon's transform; UpdateScore then writes each new amount into the label and starts a
 * bounce, which update carries through Up and Down back to None. The label's own text is the
 * stored amount: UpdateScore reads it back to tell whether the objective is already met. Setup has
 * to come before the updates, or the icon does not bounce.
 */
#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"

#include <charconv>
#include <cmath>

#include "app/ui/ObjectiveIcons.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// A count as a whole number; text that is not one reads as 0.
int objectiveWholeNumber(const std::string& text) {
    // A failed parse leaves value at its starting 0. Rounding up keeps a small remainder alive:
    // "0.2" gives 1, so it is not taken for done.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int>(std::ceil(value));
}

float objectiveScaleDistance(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

eng::Vec3 objectiveScaleLerp(eng::Vec3 a, eng::Vec3 b, float t) {
    // The clamp stops a long frame from overshooting: 0.2 s gives 0.2 * 7 = 1.4, which is cut to 1
    // and lands on the target.
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void objectivePartDown(eng::Component* part, float by) {
    if (!part || by == 0) return;
    eng::Transform& t = part->gameObject().transform();
    eng::Vec3 at = t.localPosition();
    t.setLocalPosition({at.x, at.y - by, at.z});
}

}  // namespace

std::string SinglePlayerObjectiveDisplay::IconSprite(SinglePlayerObjectiveType type) {
    return ObjectiveIconSprite(type);
}

void SinglePlayerObjectiveDisplay::SetupObjectiveDisplay(SinglePlayerObjectiveType type,
                                                         const std::string& total, float offsetY) {
    type_ = type;
    if (objectiveImage) objectiveImage->setSprite(IconSprite(type));
    if (objectiveComplete) objectiveComplete->setAlpha(0);
    if (objectiveTotalText) objectiveTotalText->setText(total);
    // The shift is relative to where the parts are now, so a second setup with a nonzero offsetY
    // moves them again.
    objectivePartDown(objectiveImage, offsetY);
    objectivePartDown(objectiveTotalText, offsetY);
    iconTransform_ = objectiveImage ? &objectiveImage->gameObject().transform() : nullptr;
}

const std::string& SinglePlayerObjectiveDisplay::ObjectiveTotalText() const {
    static const std::string none;
    return objectiveTotalText ? objectiveTotalText->text() : none;
}

void SinglePlayerObjectiveDisplay::UpdateScore(const std::string& count) {
    // A met objective stays met.
    if (objectiveWholeNumber(ObjectiveTotalText()) == 0) return;
    const int left = objectiveWholeNumber(count);
    if (objectiveTotalText) objectiveTotalText->setText(std::to_string(left));
    if (left == 0) {
        if (objectiveComplete) objectiveComplete->setAlpha(1);
        if (objectiveImage) objectiveImage->setAlpha(0.5f);
        if (objectiveTotalText) objectiveTotalText->setAlpha(0);
    }
    if (objectiveScoreParticle) objectiveScoreParticle->play();
    // A new bounce replaces a running one.
    bounce_ = iconTransform_ ? Bounce::Up : Bounce::None;
}

void SinglePlayerObjectiveDisplay::update() {
    if (bounce_ == Bounce::None || !iconTransform_) return;
    const float dt = world().time().deltaTime;
    eng::Vec3 scale = iconTransform_->localScale();
    if (bounce_ == Bounce::Up) {
        // Easing by a share of the remaining gap closes in on the target without settling on it,
        // so a threshold ends the phase. With equal axes a distance of 0.15 is about 0.087 per
        // axis, so growth turns round near 1.41.
        if (objectiveScaleDistance(scale, bounceMax) > 0.15f) {
            iconTransform_->setLocalScale(objectiveScaleLerp(scale, bounceMax, dt * 7));
            return;
        }
        // Falls through, so shrinking begins in the same frame.
        bounce_ = Bounce::Down;
    }
    if (objectiveScaleDistance(scale, bounceMin) > 0.01f) {
        iconTransform_->setLocalScale(objectiveScaleLerp(scale, bounceMin, dt * 8));
        return;
    }
    bounce_ = Bounce::None;
}

void SinglePlayerObjectiveDisplay::registerType() {
    eng::ComponentRegistry::add<SinglePlayerObjectiveDisplay>(
        "SinglePlayerObjectiveDisplay",
        [](SinglePlayerObjectiveDisplay& d, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "objectiveTotalText", d.objectiveTotalText);
            bindRef(ctx, f, "objectiveImage", d.objectiveImage);
            bindRef(ctx, f, "objectiveComplete", d.objectiveComplete);
        });
}

}  // namespace app
