/*
 * Moves two picture slots each frame by a constant velocity times a speed factor, which timers
 * ramp up, hold at 1 and ramp down. SetState drives the sequence: Start ramps up into Idle, Stop
 * marks the slots for stopping, and the end of the slow-down enters Stopped, which passes on to
 * Delay, whose timer resolves the promise. The slow-down's length is computed so that the main
 * slot reaches its target as the ramp ends.
 */
#include "app/ui/matchmaking/ProfileSpinner.h"

#include "app/data/Database.h"
#include "app/ui/matchmaking/Curves.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Scheduling.h"

namespace app {

namespace {

using pw::scheduling::ScheduleType;
using pw::scheduling::SchedulingManager;

}  // namespace

void ProfileSpinner::awake() {
    pool_ = profilePictures;
    SetState(SpinState::Start);
}

// The timer callbacks hold a bare this, so none may outlive the component.
void ProfileSpinner::onDestroy() {
    cancelTimers();
}

void ProfileSpinner::cancelTimers() {
    SchedulingManager::Cancel(SPEED_UP_TIMER_KEY);
    SchedulingManager::Cancel(SLOW_DOWN_TIMER_KEY);
    SchedulingManager::Cancel(DELAY_TIMER_KEY);
}

// Draws before giving the old picture back, so the same entry cannot come straight out again: with
// A and B in the pool and C shown, drawing A leaves B and C. An empty pool yields an empty name.
std::string ProfileSpinner::GetProfile(const std::string& old) {
    std::string taken;
    if (!pool_.empty()) {
        const int at = pw::Random::randomInt(0, static_cast<int>(pool_.size()) - 1,
                                             pw::Random::kDefaultSession);
        taken = pool_[static_cast<std::size_t>(at)];
        pool_.erase(pool_.begin() + at);
    }
    if (!old.empty()) pool_.push_back(old);
    return taken;
}

void ProfileSpinner::show(Profile& slot) {
    if (!slot.image) return;
    slot.image->setSprite(slot.picture);
    if (eng::RectTransform* rect = slot.image->gameObject().rectTransform())
        rect->setAnchoredPosition({slot.x, slot.y});
}

void ProfileSpinner::SetState(SpinState state) {
    spinState_ = state;
    switch (state) {
        case SpinState::Start:
            for (std::size_t i = 0; i < profiles.size(); ++i) {
                Profile& slot = profiles[i];
                // With a height of 200 the main slot starts at 0, in the window, and the other at
                // 200.
                slot.y = static_cast<float>(i) * imageHeight;
                slot.spinState = SlotState::Start;
                slot.picture = GetProfile(slot.picture);
                show(slot);
            }
            speedUp();
            break;
        case SpinState::Idle:
            curveModifier_ = 1;
            break;
        case SpinState::Stop:
            for (std::size_t i = 0; i < profiles.size(); ++i) {
                Profile& slot = profiles[i];
                slot.stopTargetX = slot.stopTargetY = i == 0 ? 0.0f : 1.0f;
                slot.stopSpins = i == 0 ? SLOW_SPINS : 0;
                slot.spinState = SlotState::Stop;
            }
            break;
        case SpinState::Delay:
            delay();
            break;
        case SpinState::Stopped:
            for (Profile& slot : profiles) {
                slot.spinState = SlotState::Stopped;
                slot.x = slot.stopTargetX;
                slot.y = slot.stopTargetY;
                show(slot);
            }
            // Moves on at once, so State() reads Delay afterwards and not Stopped.
            SetState(SpinState::Delay);
            break;
        case SpinState::None:
            break;
    }
}

// Ends in Idle, which sets the factor to exactly 1 whatever the curve's last value was.
void ProfileSpinner::speedUp() {
    cancelTimers();
    auto timer = pw::scheduling::Timer::Schedule(SPEED_UP_TIME, SPEED_UP_TIMER_KEY,
                                                 ScheduleType::RemoveWhenFinished);
    if (!timer) return;
    timer->OnStep([this](float p) { curveModifier_ = speedUpCurve.evaluate(p); }).Then([this] {
        SetState(SpinState::Idle);
    });
}

// Cancels first because Stop may come during the spin-up, whose timer would otherwise go on
// writing the same factor and finish by setting Idle.
void ProfileSpinner::slowDown(float duration) {
    cancelTimers();
    auto timer = pw::scheduling::Timer::Schedule(duration, SLOW_DOWN_TIMER_KEY,
                                                 ScheduleType::RemoveWhenFinished);
    if (!timer) return;
    timer->OnStep([this](float p) { curveModifier_ = slowDownCurve.evaluate(p); }).Then([this] {
        SetState(SpinState::Stopped);
    });
}

void ProfileSpinner::delay() {
    cancelTimers();
    auto timer = pw::scheduling::Timer::Schedule(DELAY_TIME, DELAY_TIMER_KEY,
                                                 ScheduleType::RemoveWhenFinished);
    if (!timer) return;
    timer->Then([this] {
        // Moving the promise out empties the member before the handlers run, so it resolves once
        // and a handler can call Stop again without losing the new promise.
        if (auto promise = std::move(stopPromise_)) promise->Resolve();
    });
}

// Distance over mean speed. With a height of 200, the main slot at 100 and a straight curve from 1
// to 0, the distance is -300 - 1200 - 200 = -1700 and the mean speed 0.5 * -2000 = -1000, which
// gives 1.7 seconds.
float ProfileSpinner::SlowDownDuration() const {
    const float mean = Curves::IntegrateCurve(slowDownCurve, 0, 1, 1000);
    const float h = imageHeight;
    const float y0 = profiles[0].y;
    // Down to -h, three passes of two heights, then from h to rest at 0.
    const float distance = -h - y0 + h * -2.0f * SLOW_SPINS + (0 - h);
    // A mean of zero would divide by zero, and a negative one would give a negative time.
    if (mean <= 0) return 0;
    return distance / (mean * kVelocity);
}

std::shared_ptr<Promise> ProfileSpinner::Stop(const std::string& picture) {
    stopSprite_ = picture.empty() ? Database::DefaultProfilePicture() : picture;
    SetState(SpinState::Stop);
    // The duration is measured from where the main slot stands now, so the slot must not move
    // between the measurement and the timer's start.
    slowDown(SlowDownDuration());
    stopPromise_ = Promise::create();
    return stopPromise_;
}

void ProfileSpinner::step(Profile& slot, float dt) {
    if (slot.spinState == SlotState::Stopped || slot.spinState == SlotState::None) return;
    slot.y += kVelocity * curveModifier_ * dt;
    if (slot.y <= -imageHeight) {
        // Adding two heights instead of setting a position keeps the overshoot: at a height of
        // 200, -210 becomes 190.
        slot.y += 2 * imageHeight;
        if (slot.spinState == SlotState::Stop && &slot == &profiles[0]) {
            // Wraps with 3, 2 and 1 left draw ordinary pictures. The fourth, at 0, puts in the
            // stop picture and leaves the count at -1, so a further wrap would not replace it.
            if (slot.stopSpins > 0) {
                --slot.stopSpins;
                slot.picture = GetProfile(slot.picture);
            } else if (slot.stopSpins == 0) {
                // The stop picture is shown, not drawn from the pool.
                if (!slot.picture.empty()) pool_.push_back(slot.picture);
                slot.picture = stopSprite_;
                --slot.stopSpins;
            }
        } else {
            slot.picture = GetProfile(slot.picture);
        }
    }
    show(slot);
}

void ProfileSpinner::update() {
    const float dt = world().time().deltaTime;
    for (Profile& slot : profiles)
        step(slot, dt);
}

}  // namespace app
