/*
 * Runs one slide as a coroutine that blends both anchor corners, frame by frame, from their
 * starting values to the given ends.
 */
#include "app/ui/widgets/AnchorTween.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace app {

eng::Routine tweenToAnchor(eng::Component& owner, eng::RectTransform& rect, eng::Vec2 minEnd,
                           eng::Vec2 maxEnd, float duration, const eng::AnimationCurve* curve,
                           std::function<void()> onDone) {
    eng::Ref<eng::GameObject> target(&rect.gameObject());
    const eng::Vec2 minStart = rect.anchorMin();
    const eng::Vec2 maxStart = rect.anchorMax();
    target->setActive(true);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += owner.world().time().deltaTime;
        if (target) {
            // The clamp stops a late last frame from overshooting: 0.55 s into a 0.5 s slide gives
            // 1, not 1.1.
            float p = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            if (curve) p = curve->evaluate(p);
            rect.setAnchors(minStart + (minEnd - minStart) * p, maxStart + (maxEnd - maxStart) * p);
        }
        if (elapsed < duration) co_await eng::nextFrame();
    }
    // A duration of zero or less skips the loop, so the end is set here.
    if (duration <= 0 && target) rect.setAnchors(minEnd, maxEnd);
    // Runs even if the rect was destroyed, so the caller is not left waiting.
    if (onDone) onDone();
    co_await eng::endOfFrame();
}

}  // namespace app
