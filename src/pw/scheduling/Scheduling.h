// The scheduler's entry points: plain timers (`Timer.Schedule`, what the game
// uses) and eased progress timers (`Tweener.Tween`). Either class can also
// serve as the scene's scheduler component.
#pragma once

#include <string>

#include "pw/scheduling/SchedulingManager.h"

namespace pw::scheduling {

class Timer : public SchedulingManager {
public:
    // A timer of `time` seconds of game time, no delay, no easing.
    static TimerPtr Schedule(float time, std::string id, ScheduleType scheduleType);
};

class Tweener : public SchedulingManager {
public:
    // RemoveWhenFinished, with `ease` applied to the progress.
    static TimerPtr Tween(float duration, float delay, std::string id,
                          std::function<float(float)> ease);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
};

}  // namespace pw::scheduling
