/*
 * Runs a routine from start() that computes an opacity from the elapsed time frame by frame, hands
 * it to the CanvasGroup, and raises finished after the last one.
 */
#include "app/startup/LogoAnimation.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"

namespace app {

// With the default timings, t = 0.2 gives 0.5, t = 1.0 gives 1, and t = 1.8 gives 1 - 0.2 / 0.4 =
// 0.5.
float LogoAnimation::alphaAt(float t) const {
    if (t < fadeIn) return fadeIn > 0 ? std::clamp(t / fadeIn, 0.0f, 1.0f) : 1.0f;
    const float outStart = fadeIn + hold;
    if (t < outStart) return 1.0f;
    if (fadeOut <= 0) return 0.0f;
    return std::clamp(1.0f - (t - outStart) / fadeOut, 0.0f, 1.0f);
}

void LogoAnimation::start() {
    startRoutine(play());
}

void LogoAnimation::apply(float alpha) {
    if (auto* group = getComponent<eng::CanvasGroup>()) group->setAlpha(alpha);
}

eng::Routine LogoAnimation::play() {
    float t = 0;
    apply(alphaAt(0));
    while (t < duration()) {
        co_await eng::nextFrame();
        t += world().time().deltaTime;
        // The last frame can overshoot duration(); the clamp in alphaAt still ends the fade at 0.
        apply(alphaAt(t));
    }
    finished.raise();
}

void LogoAnimation::registerType() {
    eng::ComponentRegistry::add<LogoAnimation>(
        "LogoAnimation", [](LogoAnimation& a, const nlohmann::json& f, eng::TemplateContext&) {
            a.fadeIn = std::max(0.0f, eng::jsonFloat(f, "fadeIn", a.fadeIn));
            a.hold = std::max(0.0f, eng::jsonFloat(f, "hold", a.hold));
            a.fadeOut = std::max(0.0f, eng::jsonFloat(f, "fadeOut", a.fadeOut));
        });
}

}  // namespace app
