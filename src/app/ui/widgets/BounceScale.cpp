/*
 * Scales an object along a cosine wave driven by accumulated game time, working from the scale
 * remembered in awake() so that rounding does not build up over the frames.
 */
#include "app/ui/widgets/BounceScale.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

void BounceScale::awake() {
    initScale_ = transform().localScale();
}

void BounceScale::update() {
    timer_ += world().time().deltaTime;
    // Written as a negation so that a NaN pulse time is caught too.
    if (!(pulseTime > 0)) {
        // cos(t / 0) would write NaN into the scale and lose the object.
        if (!warned_)
            eng::Log::warning("[BounceScale] '" + gameObject().name() +
                              "' has no pulse time; keeping its scale");
        warned_ = true;
        transform().setLocalScale(initScale_);
        return;
    }
    // With a pulse time of 1 and an addition of 0.1, the factor is 1 at 0 s, 1.05 at 0.5 s, 1.1 at
    // 1 s and 1 again at 2 s.
    const float grow =
        1 + pulseAdditionalScale * (0.5f - 0.5f * std::cos(timer_ * kPi / pulseTime));
    transform().setLocalScale(initScale_ * grow);
}

void BounceScale::registerType() {
    eng::ComponentRegistry::add<BounceScale>(
        "BounceScale", [](BounceScale& b, const nlohmann::json& f, eng::TemplateContext&) {
            b.pulseTime = eng::jsonFloat(f, "pulseTime", b.pulseTime);
            b.pulseAdditionalScale =
                eng::jsonFloat(f, "pulseAdditionalScale", b.pulseAdditionalScale);
        });
}

}  // namespace app
