/*
 * Builds ready-made entrance, exit and jiggle effects out of short tween steps. Each effect may
 * first pose the target at once, then files its steps in playing order: the first replaces what
 * its thread was doing, the others queue behind it. The return value belongs to the last step
 * filed, so anything attached to it concerns the end of the whole effect. Rotation targets are
 * worked out in advance from the angle each step will read at its start.
 */
#include "pw/tween/TweenUtils.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "pw/tween/Ease.h"

namespace pw::Tween {

namespace {

using Step = TweenUtils::Step;

// Only the first step of an effect may pass first = true. Passing it for a later one would replace
// the steps just filed; passing false for the first would queue the effect behind the thread's old
// steps.
Step file(Tweener& tweener, SceneObjectTween& target, float duration, EaseDelegate ease, bool first,
          float delay, const std::vector<Prop>& props, const std::string& thread = std::string()) {
    Info info(&target, duration, std::move(ease));
    info.overwrite = first;
    info.delay = delay;
    info.thread = thread;
    return tweener.tween(info, props);
}

void squashX(SceneObjectTween& target) {
    target.gameObject().setActive(true);
    if (eng::Transform* t = target.rootTransform()) {
        eng::Vec3 s = t->localScale();
        t->setLocalScale({0.1f, s.y, s.z});
    }
}

// The local position under the root's parent that puts it at a world point.
eng::Vec3 toLocal(SceneObjectTween& target, float worldX, float worldY) {
    eng::Transform* t = target.rootTransform();
    const eng::Vec3 world{worldX, worldY, 0};
    // The conversion goes through the parent, since a local position is relative to it. Without a
    // parent, local and world coordinates are the same.
    if (!t || !t->parent()) return world;
    return t->parent()->inverseTransformPoint(world);
}

Step moveTo(Tweener& tweener, SceneObjectTween& target, eng::Vec3 local, float duration,
            EaseDelegate ease, bool first, float delay) {
    return file(tweener, target, duration, std::move(ease), first, delay,
                {Prop("x", local.x), Prop("y", local.y)});
}

// rotationZ reads back in [0, 360), and every step starts from what it reads.
float wrap360(float degrees) {
    // Has to wrap exactly as SceneObjectTween::rotationZ does, because the targets below are
    // predictions of what that getter will return.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// Upright again after a rock, the short way: from a negative rock the
// angle reads just under 360, so upright there is 360, not 0.
float uprightAfter(float rockAngle) {
    // For a rock of -20 the angle reads 340 and the target is 340 + 20 = 360, a turn of 20
    // degrees. For a rock of 20 it reads 20 and the target is 0.
    return wrap360(rockAngle) - rockAngle;
}

}  // namespace

Step TweenUtils::easeBounceIn(SceneObjectTween& target, Tweener& tweener, bool setup, float delay) {
    if (setup) {
        target.gameObject().setActive(true);
        // The pose applies immediately, even with a delay, so the target waits at this size.
        // "scale" reads the x axis, so the growth starts from 0.01.
        if (eng::Transform* t = target.rootTransform()) t->setLocalScale({0.01f, 0.1f, 0.1f});
    }
    file(tweener, target, 0.15f, &Ease::Out, true, delay, {Prop("scale", 1.1f)});
    return file(tweener, target, 0.15f, &Ease::In, false, 0, {Prop("scale", 1.0f)});
}

Step TweenUtils::easeBounceOut(SceneObjectTween& target, Tweener& tweener, bool setup,
                               float delay) {
    if (setup) {
        target.gameObject().setActive(true);
        if (eng::Transform* t = target.rootTransform()) t->setLocalScale({1, 1, 1});
    }
    file(tweener, target, 0.15f, &Ease::Out, true, delay, {Prop("scale", 1.1f)});
    // Shrinks to 0.1 and leaves the object active; hiding it is up to the caller.
    return file(tweener, target, 0.15f, &Ease::In, false, 0, {Prop("scale", 0.1f)});
}

Step TweenUtils::easeElasticBounceIn(SceneObjectTween& target, Tweener& tweener, bool setup,
                                     float delay) {
    if (setup) squashX(target);
    file(tweener, target, 0.15f, &Ease::Out, true, delay, {Prop("scale", 1.1f)});
    return file(tweener, target, 0.5f, &Ease::ElasticOut, false, 0, {Prop("scale", 1.0f)});
}

Step TweenUtils::easeRockBounceIn(SceneObjectTween& target, Tweener& tweener, float rockAngle,
                                  bool setup, float delay) {
    if (setup) {
        squashX(target);
        if (eng::Transform* t = target.rootTransform()) t->setRotation(0);
    }
    // Scale and rotation share a step so that they stay in time. The next step's rotation target
    // relies on this one ending exactly at rockAngle.
    file(tweener, target, 0.15f, &Ease::Out, true, delay,
         {Prop("scale", 1.1f), Prop("rotationZ", rockAngle)});
    return file(tweener, target, 0.15f, &Ease::In, false, 0,
                {Prop("scale", 1.0f), Prop("rotationZ", uprightAfter(rockAngle))});
}

Step TweenUtils::easeRockBounceOut(SceneObjectTween& target, Tweener& tweener, float rockAngle,
                                   float delay) {
    file(tweener, target, 0.15f, &Ease::Out, true, delay,
         {Prop("scale", 1.1f), Prop("rotationZ", rockAngle)});
    return file(tweener, target, 0.15f, &Ease::In, false, 0,
                {Prop("scale", 0.1f), Prop("rotationZ", uprightAfter(rockAngle))});
}

Step TweenUtils::easeSlideIn(SceneObjectTween& target, Tweener& tweener, float startX, float startY,
                             float delay) {
    eng::Transform* t = target.rootTransform();
    // Home must be read before the jump to the start point, as it is the tween's destination. It
    // is a local position, while the start point is given in world coordinates.
    const eng::Vec3 home = t ? t->localPosition() : eng::Vec3{};
    if (t) t->setPosition({startX, startY, 0});
    target.gameObject().setActive(true);
    return moveTo(tweener, target, home, 0.5f, &Ease::Out, true, delay);
}

Step TweenUtils::easeSlideOut(SceneObjectTween& target, Tweener& tweener, float destX, float destY,
                              float delay) {
    target.gameObject().setActive(true);
    // The destination is converted once, when the step is filed, so it does not follow a parent
    // that moves during the delay or the slide.
    return moveTo(tweener, target, toLocal(target, destX, destY), 0.5f, &Ease::In, true, delay);
}

Step TweenUtils::easeSlamIn(SceneObjectTween& target, Tweener& tweener, float destX, float destY,
                            float delay) {
    target.gameObject().setActive(true);
    eng::Transform* t = target.rootTransform();
    const eng::Vec3 from = t ? t->position() : eng::Vec3{destX, destY, 0};
    // The rebound goes 15 percent of the way back towards where the target stands now. From x =
    // 200 to 100, vx is 15: it hits 100, springs back to 115 and settles at 100, in 0.6 seconds
    // after the delay.
    const float vx = (from.x - destX) * 0.15f;
    const float vy = (from.y - destY) * 0.15f;
    const eng::Vec3 dest = toLocal(target, destX, destY);
    moveTo(tweener, target, dest, 0.3f, &Ease::In, true, delay);
    moveTo(tweener, target, toLocal(target, destX + vx, destY + vy), 0.15f, &Ease::Out, false, 0);
    return moveTo(tweener, target, dest, 0.15f, &Ease::In, false, 0);
}

Step TweenUtils::jiggleRotation(SceneObjectTween& target, Tweener& tweener, float magnitude,
                                float delay) {
    // Swings are offsets, so the local angle serves for the world one. Each
    // target is the swing added to what the previous one will read back as.
    const float m = magnitude;
    // Tracks the predicted reading from step to step. swingBy updates it by reference, so the
    // calls must stay in playing order.
    float read = target.rotationZ();
    auto swingBy = [&read](float delta) {
        const float to = read + delta;
        read = wrap360(to);
        return std::vector<Prop>{Prop("rotationZ", to)};
    };
    // The absolute value keeps durations positive, so a negative magnitude only mirrors the
    // swings. At magnitude 1 the whole jiggle takes 0.08 + 4 * 0.16 = 0.72 seconds.
    const float first = std::fabs(m) * 0.08f;
    const float rest = std::fabs(m) * 0.16f;
    const std::string thread = "jiggle";
    // The swings add up to 0, so the target ends at the angle it had here. With magnitude 1 from
    // 0, the targets are 10, -10, 365, -5 and 360: after -10 the angle reads 350, and 350 + 15 is
    // 365.
    file(tweener, target, first, &Ease::InOut, true, delay, swingBy(10 * m), thread);
    file(tweener, target, rest, &Ease::InOut, false, 0, swingBy(-20 * m), thread);
    file(tweener, target, rest, &Ease::InOut, false, 0, swingBy(15 * m), thread);
    file(tweener, target, rest, &Ease::InOut, false, 0, swingBy(-10 * m), thread);
    return file(tweener, target, rest, &Ease::InOut, false, 0, swingBy(5 * m), thread);
}

}  // namespace pw::Tween
