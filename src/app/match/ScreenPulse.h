// The screen pulse: full-screen tints over the match that fade in to half
// opacity and out again, over and over, to say "hurry". It decides nothing
// itself: the board's scoring tints it red and starts it when the opponent
// nears the win threshold, the match end stops it, and the turn timer of a
// campaign level starts it at 3 moves left and shortens its fades at 2 and
// 1. The match owns it so that the battle HUD (which draws its images)
// depends on the match and not the other way round.
//
// One instance a scene: a second one logs an error and stays unregistered.
// Each fade reads its duration when it starts, so a new FadeInSpeed or
// FadeOutSpeed takes effect from the next fade. Runs on game time.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace eng {
class Image;
}

namespace app {

class ScreenPulse : public eng::Component {
public:
    static constexpr float kPeakAlpha = 0.5f;
    static constexpr float kDefaultFadeIn = 1.0f;
    static constexpr float kDefaultFadeOut = 1.5f;

    ~ScreenPulse() override;
    static ScreenPulse* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;
    void update() override;

    // The tinted images; their alpha is the pulse's.
    void addImage(eng::Image* image);

    // Every image takes the colour, keeping its current alpha.
    virtual void ChangeColor(eng::Color color);
    // From a fade-in; a running pulse is restarted from alpha 0.
    virtual void StartPulse();
    // Stops and leaves every image transparent.
    virtual void StopPulse();

    float FadeInSpeed() const { return fadeInSpeed_; }
    float FadeOutSpeed() const { return fadeOutSpeed_; }
    void setFadeInSpeed(float seconds) { fadeInSpeed_ = seconds; }
    void setFadeOutSpeed(float seconds) { fadeOutSpeed_ = seconds; }

    bool pulsing() const { return phase_ != Phase::Idle; }
    bool fadingIn() const { return phase_ == Phase::FadingIn; }
    // Alpha the images were last given.
    float alpha() const { return alpha_; }
    eng::Color color() const { return color_; }
    int pulses() const { return pulses_; }

private:
    enum class Phase { Idle, FadingIn, FadingOut };
    void beginFade(Phase phase);
    void setAlpha(float alpha);

    static inline ScreenPulse* instance_ = nullptr;
    std::vector<eng::Ref<eng::Image>> images_;
    eng::Color color_{1, 1, 1, 1};
    Phase phase_ = Phase::Idle;
    float fadeInSpeed_ = kDefaultFadeIn;
    float fadeOutSpeed_ = kDefaultFadeOut;
    float elapsed_ = 0;
    float duration_ = 0;
    float alpha_ = 0;
    int pulses_ = 0;
};

}  // namespace app
