/*
 * Runs an endless fade cycle: update() turns elapsed time into an alpha for the images, and
 * beginFade switches phase when a fade's time is up, until StopPulse returns to Idle. Images are
 * held through references that are checked before each use, so one may vanish while the pulse
 * runs.
 */
#include "app/match/ScreenPulse.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

ScreenPulse::~ScreenPulse() {
    // The check keeps an unregistered second instance from clearing the registered one.
    if (instance_ == this) instance_ = nullptr;
}

void ScreenPulse::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error("Creating a new instance of ScreenPulse when an instance already exists!");
    fadeInSpeed_ = kDefaultFadeIn;
    fadeOutSpeed_ = kDefaultFadeOut;
}

void ScreenPulse::onDestroy() {
    StopPulse();
    if (instance_ == this) instance_ = nullptr;
}

void ScreenPulse::addImage(eng::Image* image) {
    if (!image) return;
    images_.emplace_back(image);
    eng::Color c = color_;
    c.a = 0;
    image->setColor(c);
}

void ScreenPulse::ChangeColor(eng::Color color) {
    color_ = color;
    for (auto& ref : images_)
        if (eng::Image* image = ref.get()) {
            eng::Color c = color;
            // Colour changes must not disturb a fade in progress, so the incoming alpha is
            // ignored.
            c.a = image->alpha();
            image->setColor(c);
        }
}

void ScreenPulse::StartPulse() {
    ++pulses_;
    beginFade(Phase::FadingIn);
}

void ScreenPulse::StopPulse() {
    phase_ = Phase::Idle;
    setAlpha(0);
}

void ScreenPulse::beginFade(Phase phase) {
    phase_ = phase;
    elapsed_ = 0;
    duration_ = phase == Phase::FadingIn ? fadeInSpeed_ : fadeOutSpeed_;
}

void ScreenPulse::setAlpha(float alpha) {
    alpha_ = alpha;
    // Last to first, as the images were laid over each other.
    for (auto it = images_.rbegin(); it != images_.rend(); ++it)
        if (eng::Image* image = it->get()) image->setAlpha(alpha);
}

void ScreenPulse::update() {
    if (phase_ == Phase::Idle) return;
    elapsed_ += world().time().deltaTime;
    // A duration of zero or less counts as finished, which avoids the division. Halfway through a
    // fade p is 0.5, giving alpha 0.25 in either direction.
    const float p = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    setAlpha(phase_ == Phase::FadingIn ? kPeakAlpha * p : kPeakAlpha * (1 - p));
    if (elapsed_ < duration_) return;
    beginFade(phase_ == Phase::FadingIn ? Phase::FadingOut : Phase::FadingIn);
}

}  // namespace app
