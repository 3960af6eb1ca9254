/*
 * Creates timers and advances them once a frame by the world's delta time. Begin appends to the
 * list of the one registered scheduler, sweep walks a copy of that list, and a timer's Update
 * raises its events before sweep decides whether the timer stays. Callbacks run inside that walk
 * and may change the list or the timer's own state, so the code after them reads both afresh. A
 * scheduler must have gone through awake before Begin is called, or the timer is not listed.
 */
#include "pw/scheduling/SchedulingManager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pw::scheduling {

using TimerInstance = SchedulingManager::TimerInstance;

TimerInstance& TimerInstance::OnStep(std::function<void(float)> fn) {
    handlers_.subscribe(step, std::move(fn));
    return *this;
}

TimerInstance& TimerInstance::OnBegin(std::function<void()> fn) {
    handlers_.subscribe(onBegin, std::move(fn));
    return *this;
}

TimerInstance& TimerInstance::Then(std::function<void()> fn) {
    handlers_.subscribe(onComplete, std::move(fn));
    return *this;
}

void TimerInstance::Restart() {
    Completed = false;
    time = 0;
}

float TimerInstance::GetInterpolation() const {
    float p;
    if (duration > 0)
        p = std::clamp(time, 0.0f, duration) / duration;
    else
        p = time >= 0 ? 1.0f : 0.0f;
    return stepModifier ? stepModifier(p) : p;
}

void TimerInstance::Update(float dt) {
    if (Completed) return;
    time += dt;
    // Time starts at -delay, so with a delay of 1 and frames of 0.5 this fires in the second
    // update. Begun survives Restart and Repeat, so later cycles do not announce a start again.
    if (time >= 0 && !Begun) {
        Begun = true;
        onBegin.raise();
    }
    if (time >= duration) {
        // Pinned so that the last step report has a progress of exactly 1 before easing.
        time = duration;
        Completed = true;
    }
    step.raise(GetInterpolation());
    if (Completed) onComplete.raise();
}

SchedulingManager::TimerPtr SchedulingManager::Begin(float duration, float delay, std::string id,
                                                     ScheduleType scheduleType,
                                                     std::function<float(float)> stepFn) {
    auto timer = std::make_shared<TimerInstance>();
    timer->ID = std::move(id);
    timer->ScheduleType = scheduleType;
    timer->duration = duration;
    timer->time = -delay;
    timer->stepModifier = std::move(stepFn);
    if (!instance_) {
        eng::Log::error("[SchedulingManager](Begin) No scheduler exists; timer \"" + timer->ID +
                        "\" will never run");
        // Still a usable object, so callers can chain callbacks without a null check.
        return timer;
    }
    instance_->timers_.push_back(timer);
    return timer;
}

void SchedulingManager::Cancel(std::string_view id) {
    // Timers scheduled without an id would all match an empty one.
    if (!instance_ || id.empty()) return;
    std::erase_if(instance_->timers_, [id](const TimerPtr& t) { return t->ID == id; });
}

void SchedulingManager::Restart(std::string_view id) {
    if (!instance_ || id.empty()) return;
    for (const TimerPtr& t : instance_->timers_)
        if (t->ID == id) t->Restart();
}

void SchedulingManager::sweep(float dt) {
    // The copied pointers keep a timer alive if its own callback cancels it, and additions to
    // timers_ cannot invalidate this loop.
    const auto visiting = timers_;
    for (const TimerPtr& t : visiting) {
        t->Update(dt);
        // A completion callback that restarted the timer has cleared Completed, so it stays listed
        // whatever its type.
        if (!t->Completed) continue;
        switch (t->ScheduleType) {
            case ScheduleType::Repeat:
                // The overshoot is dropped: the next cycle starts from 0.
                t->Completed = false;
                t->time = 0;
                break;
            case ScheduleType::RemoveWhenFinished: {
                // Looked up again because a callback may have cancelled it or shifted its place;
                // comparing pointers spares others with the same id.
                auto it = std::find(timers_.begin(), timers_.end(), t);
                if (it != timers_.end()) timers_.erase(it);
                break;
            }
            case ScheduleType::LingerWhenFinished:
                break;
        }
    }
}

void SchedulingManager::awake() {
    if (instance_ && instance_ != this) {
        // One scheduler per run: a later one removes its own object.
        world().destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void SchedulingManager::update() {
    if (instance_ != this) return;
    sweep(world().time().deltaTime);
}

void SchedulingManager::onDestroy() {
    // The kept scheduler lives for the whole run; when a world is torn down
    // the pointer must not outlive it.
    if (instance_ == this) instance_ = nullptr;
}

SchedulingManager::~SchedulingManager() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace pw::scheduling
