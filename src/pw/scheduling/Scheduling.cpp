/*
 * Feeds both kinds of timer into SchedulingManager::Begin, which builds and lists them, and
 * supplies elastic curves to pass as the easing.
 */
#include "pw/scheduling/Scheduling.h"

#include <cmath>

namespace pw::scheduling {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

SchedulingManager::TimerPtr Timer::Schedule(float time, std::string id, ScheduleType scheduleType) {
    return Begin(time, 0.0f, std::move(id), scheduleType, nullptr);
}

SchedulingManager::TimerPtr Tweener::Tween(float duration, float delay, std::string id,
                                           std::function<float(float)> ease) {
    return Begin(duration, delay, std::move(id), ScheduleType::RemoveWhenFinished, std::move(ease));
}

float Tweener::ElasticIn(float t) {
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 0.225f) * kTwoPi / 0.9f);
}

// At t = 0 the sine is sin(-pi/2) = -1, giving 0; by t = 1 the swing around 1 is under 0.001.
float Tweener::ElasticOut(float t) {
    return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.225f) * kTwoPi / 0.9f) + 1.0f;
}

}  // namespace pw::scheduling
