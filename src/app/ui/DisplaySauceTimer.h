// The countdown to the next sauce refill (or to the end of an unlimited
// window), and the place where sauce actually refills: when the refill date
// has passed it adds every period missed and sets the next date.
#pragma once

#include "app/data/DateTime.h"
#include "engine/component.h"
#include "engine/event.h"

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

    ~DisplaySauceTimer() override { unsubscribe(); }

    void awake() override;
    void start() override { Refresh(); }
    void update() override;
    void onApplicationFocus(bool focus) override {
        if (focus) Refresh();
    }
    void onDestroy() override { unsubscribe(); }

    void Refresh();
    bool countdownReady() const { return countdownReady_; }
    double counter() const { return counter_; }

private:
    void unsubscribe();
    void regularMode();
    void unlimitedMode();
    void periodFromRecord();
    void requestTime();
    void setTime();
    void onDisplay(const std::string& key);
    void restartTimer();
    bool windowOpen() const;

    eng::Label* timerText_;
    eng::Label* countText_;
    eng::Image* icon_;
    DateTime start_, end_, currentTime_;
    double remainingMs_ = 0;
    double counter_ = 0;
    bool flagTimerSet_ = false;
    bool countdownReady_ = false;
    eng::HandlerId displayId_ = 0, setTimeId_ = 0, unlimitedId_ = 0, sauceId_ = 0, windowId_ = 0;
};

}  // namespace app
