// The countdown to the next sauce refill (or to the end of an unlimited
// window), and the place where sauce actually refills: when the refill date
// has passed it adds every period missed and sets the next date.
//
// Between countdowns it alternates the timer label with the sauce number (or
// the infinity icon during a window) in a 6-second cycle; the fades run on
// unscaled time, the waits between them on game time.
#pragma once

#include "app/data/DateTime.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace eng {
class Label;
class Image;
}  // namespace eng

namespace app {

class DisplaySauceTimer : public eng::Component {
public:
    // The labels and icon belong to the same layout and outlive the widget.
    DisplaySauceTimer(eng::Label& timerText, eng::Label& countText, eng::Image& infiniteIcon)
        : timerText_(&timerText), countText_(&countText), icon_(&infiniteIcon) {}
    // Made from a screen's template: the parts are bound after the build.
    DisplaySauceTimer() = default;
    void setParts(eng::Label* timerText, eng::Label* countText, eng::Image* infiniteIcon) {
        timerText_ = timerText;
        countText_ = countText;
        icon_ = infiniteIcon;
    }
    // The template type "DisplaySauceTimer" (fields sauceTimerText,
    // sauceCountText, infiniteSauceCount).
    static void registerType();

    void awake() override;
    void start() override { Refresh(); }
    void update() override;
    void onApplicationFocus(bool focus) override {
        if (focus) Refresh();
    }

    void Refresh();
    bool countdownReady() const { return countdownReady_; }
    double counter() const { return counter_; }
    bool alternating() const { return fadeInAndOut_.running(); }

    static constexpr double kFadeTime = 2.0;

private:
    void regularMode();
    void unlimitedMode();
    void periodFromRecord();
    void requestTime();
    void setTime();
    void onDisplay(const std::string& key);
    void restartTimer();
    bool windowOpen() const;
    bool refillDue();  // a window runs or sauce is below the maximum

    // The alternation (DisplaySauceTimerFade.cpp).
    void startAlternation(double fadeTime);
    void stopAlternation();
    eng::Routine alternate(double fadeTime);
    void fadeShown(float target, double seconds);
    void setIconAlpha(float alpha);
    eng::Routine fadeIcon(float from, float to, double seconds);

    eng::Label* timerText_ = nullptr;
    eng::Label* countText_ = nullptr;
    eng::Image* icon_ = nullptr;
    DateTime start_, end_, currentTime_;
    double remainingMs_ = 0;
    double counter_ = 0;
    bool flagTimerSet_ = false;
    bool countdownReady_ = false;
    eng::RoutineHandle fadeInAndOut_, iconFade_;
};

}  // namespace app
