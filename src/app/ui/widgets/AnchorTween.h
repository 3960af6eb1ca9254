// Slides a rect's anchors (both the minimum and the maximum corner) to new
// values over a duration of game time, optionally eased, then calls back.
// The routine belongs to the component that starts it; a rect destroyed
// mid-slide is left alone.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/routine.h"

namespace eng {
class AnimationCurve;
class Component;
class RectTransform;
}  // namespace eng

namespace app {

// `owner` supplies the frame time; start the routine on that same owner.
eng::Routine tweenToAnchor(eng::Component& owner, eng::RectTransform& rect, eng::Vec2 minEnd,
                           eng::Vec2 maxEnd, float duration,
                           const eng::AnimationCurve* curve = nullptr,
                           std::function<void()> onDone = {});

}  // namespace app
