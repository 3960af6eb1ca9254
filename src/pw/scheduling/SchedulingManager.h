// Timers on game (scaled) time: they stop while the time scale is 0 and go on
// with it. A timer can report progress every frame, announce its start after
// a delay and call completion callbacks; on completion it is removed, kept
// (lingering, until restarted or cancelled) or started over. Timers are
// addressed by a string id for Cancel and Restart; several may share an id.
//
// The sweep (the component's per-frame step) advances a copy of the list,
// oldest first: a timer scheduled by a callback gets its first update next
// frame, and one cancelled by an earlier callback still gets this frame's.
// One scheduler component lives in the first scene for the whole run; the
// game schedules through the static entry points in Scheduling.h.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/subscriptions.h"

namespace pw::scheduling {

enum class ScheduleType { RemoveWhenFinished = 0, LingerWhenFinished = 1, Repeat = 2 };

class SchedulingManager : public eng::Component {
public:
    class TimerInstance {
    public:
        std::string ID;
        pw::scheduling::ScheduleType ScheduleType =
            pw::scheduling::ScheduleType::RemoveWhenFinished;
        float duration = 0;
        float time = 0;  // starts at minus the delay; the timer begins at 0
        bool Begun = false;
        bool Completed = false;
        std::function<float(float)> stepModifier;  // eases the 0..1 progress
        eng::Event<float> step;
        eng::Event<> onBegin;
        eng::Event<> onComplete;

        // Chaining: each adds a callback after the earlier ones.
        TimerInstance& OnStep(std::function<void(float)> fn);
        TimerInstance& OnBegin(std::function<void()> fn);
        TimerInstance& Then(std::function<void()> fn);
        // Back to time 0, not completed; the delay is not applied again and
        // Begun stays as it is.
        void Restart();

        // clamp(time, 0, duration) / duration, through stepModifier when set.
        // A zero duration answers 1 once begun (nothing divides by 0).
        float GetInterpolation() const;
        // One frame of `dt` seconds: begin, complete, report progress, then
        // the completion callbacks. Nothing once completed.
        void Update(float dt);

    private:
        eng::Subscriptions handlers_;  // those given to OnStep, OnBegin and Then
    };
    using TimerPtr = std::shared_ptr<TimerInstance>;

    // The live scheduler, or null before one is created.
    static SchedulingManager* Instance() { return instance_; }
    std::vector<TimerPtr>& Timers() { return timers_; }

    // A new timer at time -delay, appended to the scheduler's list. Without a
    // scheduler the timer is logged as an error and never runs.
    static TimerPtr Begin(float duration, float delay, std::string id, ScheduleType scheduleType,
                          std::function<float(float)> stepFn);
    // Removes every timer with this (non-empty) id; no callback runs.
    static void Cancel(std::string_view id);
    // Every timer with this (non-empty) id goes back to time 0, not completed.
    static void Restart(std::string_view id);

    // The per-frame sweep with the frame's game time.
    void sweep(float dt);

    void awake() override;
    void update() override;
    void onDestroy() override;
    ~SchedulingManager() override;

private:
    static inline SchedulingManager* instance_ = nullptr;
    std::vector<TimerPtr> timers_;
};

using TimerInstance = SchedulingManager::TimerInstance;

}  // namespace pw::scheduling
