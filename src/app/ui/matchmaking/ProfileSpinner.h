// The slot-machine reel of profile pictures on the search screen. It spins
// up over a quarter second, runs at full speed while the search goes on, and
// when asked to stop on a picture slows down along its curve so that, after
// three more full passes of the main slot, that picture comes to rest in
// the window; half a second later the promise Stop handed out resolves.
//
// Two slots one image height apart wrap by two heights, so they cycle
// through the window around y = 0; a picture shown by a slot is never in
// the pool, so no two slots show the same one. Timers run on game time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/common/Promise.h"
#include "engine/component.h"
#include "engine/curve.h"

namespace eng {
class Image;
}

namespace app {

class ProfileSpinner : public eng::Component {
public:
    enum class SpinState { None = 0, Start = 1, Idle = 2, Stop = 3, Delay = 4, Stopped = 5 };
    enum class SlotState { None = 0, Start = 1, Idle = 2, Stop = 3, Stopped = 4 };

    static constexpr int SLOW_SPINS = 3;
    static constexpr float kVelocity = -2000;
    static constexpr const char* SPEED_UP_TIMER_KEY = "profile-spinner-speed-up";
    static constexpr float SPEED_UP_TIME = 0.25f;
    static constexpr const char* SLOW_DOWN_TIMER_KEY = "profile-spinner-slow-down";
    static constexpr const char* DELAY_TIMER_KEY = "profile-spinner-delay";
    static constexpr float DELAY_TIME = 0.5f;

    // One slot of the reel; slot 0 is the main profile, which stops in the window.
    struct Profile {
        eng::Image* image = nullptr;
        SlotState spinState = SlotState::None;
        float stopTargetX = 0, stopTargetY = 0;
        int stopSpins = 0;
        float x = 0, y = 0;  // anchored position
        std::string picture;
        bool IsMainProfile() const { return stopTargetX == 0 && stopTargetY == 0; }
        bool IsStopped() const { return spinState == SlotState::Stopped; }
    };

    // Template data.
    std::vector<std::string> profilePictures;
    eng::AnimationCurve speedUpCurve;
    eng::AnimationCurve slowDownCurve;
    float imageHeight = 200;
    std::array<Profile, 2> profiles;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Stops on the picture (the default profile picture when empty).
    std::shared_ptr<Promise> Stop(const std::string& picture);
    void SetState(SpinState state);

    SpinState State() const { return spinState_; }
    bool IsStopping() const { return spinState_ == SpinState::Stop; }
    float CurveModifier() const { return curveModifier_; }
    const std::string& StopSprite() const { return stopSprite_; }
    const Profile& MainProfile() const { return profiles[0]; }
    std::size_t poolSize() const { return pool_.size(); }

    // Draws a picture from the pool and gives the old one back.
    std::string GetProfile(const std::string& old);
    // The time the slow-down takes from the main slot's position now.
    float SlowDownDuration() const;

private:
    void cancelTimers();
    void speedUp();
    void slowDown(float duration);
    void delay();
    void show(Profile& slot);
    void step(Profile& slot, float dt);

    SpinState spinState_ = SpinState::None;
    float curveModifier_ = 0;
    std::string stopSprite_;
    std::vector<std::string> pool_;
    std::shared_ptr<Promise> stopPromise_;
};

}  // namespace app
