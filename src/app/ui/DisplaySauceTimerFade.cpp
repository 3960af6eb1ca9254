// The sauce timer's alternation of countdown and number (or icon).
#include <algorithm>

#include "app/ui/DisplaySauceTimer.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

void DisplaySauceTimer::startAlternation(double fadeTime) {
    stopAlternation();
    fadeInAndOut_ = startRoutine(alternate(fadeTime));
}

void DisplaySauceTimer::stopAlternation() {
    if (fadeInAndOut_.running()) stopRoutine(fadeInAndOut_);
    fadeInAndOut_ = {};
}

// One cycle is 3 x fadeTime: countdown out, element in and held, element
// out, countdown in and held. With sauce full and no window the number is
// all there is to show, so it fades in and the cycle ends.
eng::Routine DisplaySauceTimer::alternate(double fadeTime) {
    const double half = fadeTime / 2;
    for (;;) {
        if (!refillDue()) {
            timerText_->fadeAlpha(0, 0);
            countText_->fadeAlpha(1, half);
            co_return;
        }
        timerText_->fadeAlpha(0, half);
        co_await eng::waitSeconds(half);
        fadeShown(1, half);
        co_await eng::waitSeconds(fadeTime);
        fadeShown(0, half);
        co_await eng::waitSeconds(half);
        timerText_->fadeAlpha(1, half);
        co_await eng::waitSeconds(fadeTime);
    }
}

void DisplaySauceTimer::fadeShown(float target, double seconds) {
    if (countText_->gameObject().activeSelf()) {
        countText_->fadeAlpha(target, seconds);
        return;
    }
    if (iconFade_.running()) stopRoutine(iconFade_);
    iconFade_ = startRoutine(fadeIcon(icon_->alpha(), target, seconds));
}

void DisplaySauceTimer::setIconAlpha(float alpha) {
    if (iconFade_.running()) stopRoutine(iconFade_);
    iconFade_ = {};
    icon_->setAlpha(alpha);
}

// On unscaled time, like the labels' own fades, so a paused game still fades.
eng::Routine DisplaySauceTimer::fadeIcon(float from, float to, double seconds) {
    double elapsed = 0;
    while (elapsed < seconds) {
        co_await eng::nextFrame();
        elapsed += world().time().unscaledDeltaTime;
        icon_->setAlpha(eng::lerpf(from, to, static_cast<float>(std::min(1.0, elapsed / seconds))));
    }
}

}  // namespace app
