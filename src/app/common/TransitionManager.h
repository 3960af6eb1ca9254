// The shared animator of interface elements: slides panels in and out along
// the four directions, pops them in and out with a bounce of their scale,
// fades images, and moves objects along separate x and y curves.
//
// Every animation is a routine that adds the frame's game time each step
// (so a time scale of 0 freezes it), writes start + (end - start) * p with
// p = curve(t) left unclamped (curves may overshoot), and once its time has
// run out calls back in the next step and ends at the end of that frame.
// A missing target (no object, no rectangle for a slide, no image) calls
// back at once and animates nothing; a target destroyed on the way is left
// alone. Several animations may run at once, even on one target: none stops
// another, and the last writer in a frame wins.
//
// Slides, bounces and fades run on the manager's own object; the two curve
// moves are returned for the caller to start on its own component. The first
// manager created is Instance(); a later one logs an error and stays out.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace eng {
class AssetStore;
class GameObject;
class Graphic;
class Transform;
}  // namespace eng

namespace app {

enum class TransitionDir : int { Left = 0, Right = 1, Up = 2, Down = 3 };

class TransitionManager : public eng::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPopSeconds = 0.35f;
    // Curve moves fly in front of the interface.
    static constexpr float kCurveMoveDepth = 500;
    static constexpr std::string_view kCurvesResource = "Data/UI/TransitionCurves";

    // A world torn down without destruction callbacks leaves no dangling instance.
    ~TransitionManager() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static TransitionManager* Instance() { return instance_; }

    // Anchor offset of a direction, in parent sizes (zero for a value
    // outside the four).
    static eng::Vec2 offsetOf(TransitionDir dir);

    // The curves' shapes are data: linear until loadCurves reads them.
    eng::AnimationCurve bounceCurve = linear();
    eng::AnimationCurve bounceOutCurve = linear();
    eng::AnimationCurve easeInCurve = linear();
    eng::AnimationCurve easeOutCurve = linear();
    eng::AnimationCurve alphaCurve = linear();

    // {"bounceCurve": {curve}, "bounceOutCurve": ..., "easeInCurve": ...,
    //  "easeOutCurve": ..., "alphaCurve": ...}. A curve missing or malformed
    // is logged and keeps its current shape; false when any was.
    bool loadCurves(std::string_view json, std::string_view where);
    bool loadCurves(eng::AssetStore& store);

    // The routine started last (slides, bounces and fades).
    const eng::RoutineHandle& currentAnimation() const { return currentAnimation_; }

    // Anchors shifted one parent size by `dir`, then slid back over 0.5 s.
    void TransitionScreenIntoViewFromDirection(eng::GameObject* screen, TransitionDir dir,
                                               Callback callback, bool useCurve);
    // Anchors slid from where they are one parent size towards `dir`.
    void TransitionScreenInDirection(eng::GameObject* screen, TransitionDir dir, Callback callback,
                                     bool useCurve);
    // Scale from zero back to the object's own over 0.35 s (depth scale 0).
    void BounceScreenIn(eng::GameObject* screen, Callback callback);
    void BounceScreenOut(eng::GameObject* screen, Callback callback);
    // Alpha from 0 back to the image's own over 0.35 s, colour kept.
    void AlphaIn(eng::Graphic* image, Callback callback);
    void AlphaOut(eng::Graphic* image, Callback callback);

    // Not started: the caller starts them. Local depth 500 on every moving
    // step; both curves are required.
    eng::Routine TweenToLocalPositionCurveXY(eng::Transform* transform, eng::Vec2 end,
                                             float duration, eng::AnimationCurve curveX,
                                             eng::AnimationCurve curveY, Callback callback);
    // Waits `delay` seconds of game time first, then moves and scales x and
    // y along their curves (depth scale 1).
    eng::Routine TweenToLocalPositionCurveXYAndScaleTo(eng::Transform* transform, eng::Vec2 end,
                                                       eng::Vec2 endScale, float delay,
                                                       float duration, eng::AnimationCurve curveX,
                                                       eng::AnimationCurve curveY,
                                                       Callback callback);

    // A confirm window's two moves. Shown at `position` and slid in from
    // `dir`; slid out towards `dir` and then hidden. Without a manager the
    // window only shows or hides; a null window is left alone.
    static void ShowAndSlideIn(TransitionManager* manager, eng::GameObject* window,
                               eng::Vec3 position, TransitionDir dir);
    static void SlideOutAndHide(TransitionManager* manager, eng::GameObject* window,
                                TransitionDir dir);

    // A reward icon's flight to the currency bar: after `delay`, its anchored
    // position goes x linearly and y eased out (the path bends up towards the
    // bar) while its size grows or shrinks to `toSize`; on landing the icon is
    // destroyed and `landed` runs, even if the icon was destroyed on the way.
    // Not started: the caller starts it, so it ends with the caller.
    static eng::Routine FlyToBar(eng::GameObject* icon, eng::Vec2 from, eng::Vec2 to,
                                 eng::Vec2 fromSize, eng::Vec2 toSize, float delay, float duration,
                                 Callback landed);

    void awake() override;
    void onDestroy() override;

    static void resetForTests() { instance_ = nullptr; }

private:
    static eng::AnimationCurve linear() { return eng::AnimationCurve::linear(0, 0, 1, 1); }

    // Writes the value for progress p each step; the target's own checks
    // live in `apply`.
    eng::Routine animate(float duration, const eng::AnimationCurve* curve,
                         std::function<void(float)> apply, Callback callback);
    void slide(eng::GameObject& screen, eng::Vec2 endMin, eng::Vec2 endMax,
               const eng::AnimationCurve* curve, Callback callback);
    void bounce(eng::GameObject& screen, eng::Vec3 end, const eng::AnimationCurve& curve,
                Callback callback);
    void fade(eng::Graphic& image, float endAlpha, Callback callback);

    static inline TransitionManager* instance_ = nullptr;
    eng::RoutineHandle currentAnimation_;
};

}  // namespace app
