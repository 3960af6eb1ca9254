/*
 * Moves, scales and fades screens over several frames with routines, shaping the progress by
 * loadable curves. The public calls fix the start and end values, and slide, bounce or fade wraps
 * them in an apply function that animate calls each frame with the curve's value. Targets are held
 * by Ref and looked up again each frame, so one may be destroyed midway while the callback still
 * runs on time. A null target runs its callback at once, which keeps a chain of steps going. The
 * curve moves and the flight to a bar keep their own timing loops.
 */
#include "app/common/TransitionManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace app {

namespace {

float progress(float elapsed, float duration) {
    // The last frame usually overshoots, and the clamp makes it land on exactly 1: 0.6 of 0.5
    // seconds gives 1, not 1.2.
    return std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
}

// The two curve moves; owned by whoever starts them, so nothing here
// refers to the manager.
eng::Routine curveMove(eng::Ref<eng::GameObject> target, eng::Vec2 end,
                       std::optional<eng::Vec2> endScale, std::optional<float> delay,
                       float duration, eng::AnimationCurve curveX, eng::AnimationCurve curveY,
                       std::function<void()> callback) {
    // The target is looked up after the wait, since it may go away meanwhile, and the move starts
    // from wherever it is by then.
    if (delay) co_await eng::waitSeconds(*delay);
    eng::GameObject* object = target.get();
    if (!object) {
        if (callback) callback();
        co_return;
    }
    // Taken while the object is known to exist; the loop needs the clock even after the object is
    // gone.
    eng::World& world = object->world();
    const eng::Vec3 start = object->transform().localPosition();
    const eng::Vec3 startScale = object->transform().localScale();
    object->setActive(true);
    float elapsed = 0;
    while (elapsed < duration) {
        // Time is added before the move, so the final pass reaches t = 1 before the loop ends. At
        // 0.2 seconds a frame, a 0.5 second move passes 0.4, 0.8 and 1.
        elapsed += world.time().deltaTime;
        const float t = progress(elapsed, duration);
        const float px = curveX(t);
        const float py = curveY(t);
        if (eng::GameObject* o = target.get()) {
            o->transform().setLocalPosition({eng::lerpUnclampedf(start.x, end.x, px),
                                             eng::lerpUnclampedf(start.y, end.y, py),
                                             TransitionManager::kCurveMoveDepth});
            // Scale follows the same two curve values as the position, so both stay in step on
            // each axis.
            if (endScale)
                o->transform().setLocalScale({eng::lerpUnclampedf(startScale.x, endScale->x, px),
                                              eng::lerpUnclampedf(startScale.y, endScale->y, py),
                                              1});
        }
        co_await eng::nextFrame();
    }
    if (callback) callback();
    co_await eng::endOfFrame();
}

}  // namespace

// Offsets are in anchor units, where 1 is the parent's full width or height. The same offset is
// the start of an entrance and the end of an exit.
eng::Vec2 TransitionManager::offsetOf(TransitionDir dir) {
    switch (dir) {
        case TransitionDir::Left:
            return {1, 0};
        case TransitionDir::Right:
            return {-1, 0};
        case TransitionDir::Up:
            return {0, 1};
        case TransitionDir::Down:
            return {0, -1};
    }
    return {0, 0};
}

bool TransitionManager::loadCurves(std::string_view json, std::string_view where) {
    // Exceptions are turned off: text that does not parse gives a discarded value, which is no
    // object and so ends in the same error as a wrong type.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        eng::Log::error("Transition curves " + std::string(where) +
                        " are not a JSON object; the curves stay as they are");
        return false;
    }
    bool ok = true;
    const std::pair<const char*, eng::AnimationCurve*> fields[] = {
        {"bounceCurve", &bounceCurve}, {"bounceOutCurve", &bounceOutCurve},
        {"easeInCurve", &easeInCurve}, {"easeOutCurve", &easeOutCurve},
        {"alphaCurve", &alphaCurve},
    };
    // Each curve is judged alone: the good ones are taken even when another is missing, and the
    // result is true only if all five were read.
    for (const auto& [name, curve] : fields) {
        auto it = root.find(name);
        std::optional<eng::AnimationCurve> read;
        if (it != root.end()) read = eng::curveFromJson(*it);
        if (read) {
            *curve = std::move(*read);
            continue;
        }
        ok = false;
        eng::Log::error("Transition curves " + std::string(where) + ": \"" + name +
                        "\" is missing or malformed; it stays as it is");
    }
    return ok;
}

bool TransitionManager::loadCurves(eng::AssetStore& store) {
    // Without the file the curve members are not touched.
    std::optional<std::string> text = store.loadResourceText(kCurvesResource);
    if (!text) {
        eng::Log::error("No transition curves at " + std::string(kCurvesResource) +
                        "; every transition runs linearly");
        return false;
    }
    return loadCurves(*text, kCurvesResource);
}

void TransitionManager::awake() {
    // The first manager wins and becomes the world's service; a later one is only logged and does
    // not replace it.
    if (!instance_) {
        instance_ = this;
        world().setService<TransitionManager>(this);
    } else
        eng::Log::error("A second TransitionManager was created; the first one stays in use");
    world().dontDestroyOnLoad(&gameObject());
}

void TransitionManager::onDestroy() {
    if (currentAnimation_) stopRoutine(currentAnimation_);
    // Both registrations are cleared only if they point here, so removing a second manager leaves
    // the first in place.
    if (instance_ == this) instance_ = nullptr;
    if (world().service<TransitionManager>() == this)
        world().setService<TransitionManager>(nullptr);
}

// duration, apply and callback are taken by value because the routine outlives the call that
// started it. The curve is a pointer to one of this manager's members, so the manager must outlive
// the run; null means linear progress.
eng::Routine TransitionManager::animate(float duration, const eng::AnimationCurve* curve,
                                        std::function<void(float)> apply, Callback callback) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += world().time().deltaTime;
        const float t = progress(elapsed, duration);
        apply(curve ? curve->evaluate(t) : t);
        co_await eng::nextFrame();
    }
    // The callback comes after the frame that showed the final value, because the loop waits one
    // more frame before it ends.
    if (callback) callback();
    co_await eng::endOfFrame();
}

void TransitionManager::slide(eng::GameObject& screen, eng::Vec2 endMin, eng::Vec2 endMax,
                              const eng::AnimationCurve* curve, Callback callback) {
    // The slide starts from the anchors the screen has now, so an entrance must move them to the
    // start before calling this.
    screen.setActive(true);
    const eng::RectTransform& rect = *screen.rectTransform();
    const eng::Vec2 startMin = rect.anchorMin();
    const eng::Vec2 startMax = rect.anchorMax();
    eng::Ref<eng::GameObject> target(&screen);
    auto apply = [=](float p) {
        // The object or its rect may be gone by now; the frame is then skipped, not the rest of
        // the run.
        eng::GameObject* o = target.get();
        eng::RectTransform* r = o ? o->rectTransform() : nullptr;
        if (!r) return;
        r->setAnchors(eng::Vec2::lerpUnclamped(startMin, endMin, p),
                      eng::Vec2::lerpUnclamped(startMax, endMax, p));
    };
    // Only the latest run is remembered, for onDestroy to stop; starting one does not stop another
    // here.
    currentAnimation_ = startRoutine(animate(kSlideSeconds, curve, apply, std::move(callback)));
}

void TransitionManager::TransitionScreenIntoViewFromDirection(eng::GameObject* screen,
                                                              TransitionDir dir, Callback callback,
                                                              bool useCurve) {
    eng::RectTransform* rect = screen ? screen->rectTransform() : nullptr;
    if (!rect) {
        if (callback) callback();
        return;
    }
    // The anchors found on entry are the goal, so the screen must already be laid out where it
    // should end. They are read before the shift below.
    const eng::Vec2 endMin = rect->anchorMin();
    const eng::Vec2 endMax = rect->anchorMax();
    const eng::Vec2 offset = offsetOf(dir);
    // Moved at once, so the screen does not show at its goal first. Anchors 0 to 1 with Right
    // start at -1 to 0 and slide back to 0 to 1.
    rect->setAnchors(endMin + offset, endMax + offset);
    slide(*screen, endMin, endMax, useCurve ? &easeInCurve : nullptr, std::move(callback));
}

void TransitionManager::TransitionScreenInDirection(eng::GameObject* screen, TransitionDir dir,
                                                    Callback callback, bool useCurve) {
    eng::RectTransform* rect = screen ? screen->rectTransform() : nullptr;
    if (!rect) {
        if (callback) callback();
        return;
    }
    // The end is relative to the current anchors, and the screen stays there, still active, when
    // the slide is done.
    const eng::Vec2 offset = offsetOf(dir);
    slide(*screen, rect->anchorMin() + offset, rect->anchorMax() + offset,
          useCurve ? &easeOutCurve : nullptr, std::move(callback));
}

void TransitionManager::bounce(eng::GameObject& screen, eng::Vec3 end,
                               const eng::AnimationCurve& curve, Callback callback) {
    screen.setActive(true);
    const eng::Vec3 start = screen.transform().localScale();
    eng::Ref<eng::GameObject> target(&screen);
    // The lerp is unclamped so that a curve may go past its end: growing from 0 to 1, a curve
    // value of 1.1 shows the screen at 1.1 before it settles.
    auto apply = [=](float p) {
        if (eng::GameObject* o = target.get())
            o->transform().setLocalScale({eng::lerpUnclampedf(start.x, end.x, p),
                                          eng::lerpUnclampedf(start.y, end.y, p), 0});
    };
    currentAnimation_ = startRoutine(animate(kPopSeconds, &curve, apply, std::move(callback)));
}

void TransitionManager::BounceScreenIn(eng::GameObject* screen, Callback callback) {
    if (!screen) {
        if (callback) callback();
        return;
    }
    // The present scale is the goal and must be read before it is zeroed. Zeroing comes before
    // bounce, which activates the screen and takes the scale it finds as the start.
    const eng::Vec3 end = screen->transform().localScale();
    screen->transform().setLocalScale(eng::Vec3::zero());
    bounce(*screen, end, bounceCurve, std::move(callback));
}

void TransitionManager::BounceScreenOut(eng::GameObject* screen, Callback callback) {
    if (!screen) {
        if (callback) callback();
        return;
    }
    // Ends at zero scale with the object still active; hiding it is left to the callback.
    bounce(*screen, eng::Vec3::zero(), bounceOutCurve, std::move(callback));
}

void TransitionManager::fade(eng::Graphic& image, float endAlpha, Callback callback) {
    // The whole color is captured, so a tint set by other code during the fade is overwritten on
    // the next frame; only alpha changes.
    const eng::Color start = image.color();
    eng::Ref<eng::Graphic> target(&image);
    auto apply = [=](float p) {
        eng::Graphic* g = target.get();
        if (!g) return;
        eng::Color c = start;
        c.a = eng::lerpUnclampedf(start.a, endAlpha, p);
        g->setColor(c);
    };
    currentAnimation_ = startRoutine(animate(kPopSeconds, &alphaCurve, apply, std::move(callback)));
}

void TransitionManager::AlphaIn(eng::Graphic* image, Callback callback) {
    if (!image) {
        if (callback) callback();
        return;
    }
    // The image returns to the alpha it had: at 0.6 it is set to 0, then fades up to 0.6.
    const float end = image->alpha();
    eng::Color hidden = image->color();
    hidden.a = 0;
    image->setColor(hidden);
    fade(*image, end, std::move(callback));
}

void TransitionManager::AlphaOut(eng::Graphic* image, Callback callback) {
    if (!image) {
        if (callback) callback();
        return;
    }
    fade(*image, 0, std::move(callback));
}

eng::Routine TransitionManager::TweenToLocalPositionCurveXY(eng::Transform* transform,
                                                            eng::Vec2 end, float duration,
                                                            eng::AnimationCurve curveX,
                                                            eng::AnimationCurve curveY,
                                                            Callback callback) {
    eng::Ref<eng::GameObject> target(transform ? &transform->gameObject() : nullptr);
    // The routine is handed back, not started or remembered here, so whoever runs it also has to
    // stop it.
    return curveMove(target, end, std::nullopt, std::nullopt, duration, std::move(curveX),
                     std::move(curveY), std::move(callback));
}

eng::Routine TransitionManager::TweenToLocalPositionCurveXYAndScaleTo(
    eng::Transform* transform, eng::Vec2 end, eng::Vec2 endScale, float delay, float duration,
    eng::AnimationCurve curveX, eng::AnimationCurve curveY, Callback callback) {
    eng::Ref<eng::GameObject> target(transform ? &transform->gameObject() : nullptr);
    // The delay also postpones reading the start position and scale, so changes made during the
    // wait count.
    return curveMove(target, end, endScale, delay, duration, std::move(curveX), std::move(curveY),
                     std::move(callback));
}

void TransitionManager::ShowAndSlideIn(TransitionManager* manager, eng::GameObject* window,
                                       eng::Vec3 position, TransitionDir dir) {
    if (!window) return;
    window->setActive(true);
    window->transform().setLocalPosition(position);
    // Without a manager the window is already shown at its position, only without the slide.
    if (manager) manager->TransitionScreenIntoViewFromDirection(window, dir, nullptr, true);
}

void TransitionManager::SlideOutAndHide(TransitionManager* manager, eng::GameObject* window,
                                        TransitionDir dir) {
    if (!window) return;
    // With nothing to animate it, the window is hidden at once so that it still ends up closed.
    if (!manager) {
        window->setActive(false);
        return;
    }
    // The window may be destroyed during the slide, so the callback tests a Ref before hiding it.
    eng::Ref<eng::GameObject> ref(window);
    manager->TransitionScreenInDirection(
        window, dir,
        [ref] {
            if (ref) ref->setActive(false);
        },
        true);
}

eng::Routine TransitionManager::FlyToBar(eng::GameObject* icon, eng::Vec2 from, eng::Vec2 to,
                                         eng::Vec2 fromSize, eng::Vec2 toSize, float delay,
                                         float duration, Callback landed) {
    // Made before the first wait; from there on the raw pointer may go stale and only the Ref is
    // used.
    eng::Ref<eng::GameObject> object(icon);
    if (!icon) {
        if (landed) landed();
        co_return;
    }
    eng::World& world = icon->world();
    if (delay > 0) co_await eng::waitSeconds(delay);
    float elapsed = 0;
    while (elapsed < duration) {
        // The wait comes first, so the icon is not placed until a frame after the delay; until
        // then it stays where the caller put it.
        co_await eng::nextFrame();
        elapsed += world.time().deltaTime;
        const float p = progress(elapsed, duration);
        // Height runs ahead of the sideways move, which bends the path. Halfway, p is 0.5 and q is
        // 0.75: from 0 to 100 on both axes the icon is at x 50, y 75.
        const float q = 1 - (1 - p) * (1 - p);
        if (eng::GameObject* o = object.get())
            if (eng::RectTransform* rect = o->rectTransform()) {
                rect->setAnchoredPosition(
                    {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * q});
                rect->setSizeDelta(fromSize + (toSize - fromSize) * p);
            }
    }
    // The flight uses up the icon: it is destroyed on arrival, before landed runs, so landed must
    // not rely on it. If it went earlier, landed still runs.
    if (eng::GameObject* o = object.get()) world.destroy(o);
    if (landed) landed();
}

}  // namespace app
