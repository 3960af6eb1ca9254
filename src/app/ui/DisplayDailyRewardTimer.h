// The countdown to the next daily reward, as "questlog_quests_reset_in" with
// the remaining hours, minutes and seconds. Once the reset date has passed
// the reward is available and the label keeps its last text.
#pragma once

#include <string>

#include "app/data/DateTime.h"
#include "engine/component.h"
#include "engine/event.h"

namespace eng {
class Label;
}

namespace app {

class DisplayDailyRewardTimer : public eng::Component {
public:
    // The label belongs to the same layout and outlives the widget.
    explicit DisplayDailyRewardTimer(eng::Label& timerText) : timerText_(&timerText) {}
    // Made from a screen's template: the label is bound after the build.
    DisplayDailyRewardTimer() = default;
    void setParts(eng::Label* timerText) { timerText_ = timerText; }
    // The template type "DisplayDailyRewardTimer" (field dailyRewardTimerText).
    static void registerType();

    void start() override;
    void update() override;

    bool countdownReady() const { return countdownReady_; }
    double counter() const { return counter_; }

private:
    void datesFromRecord();
    void setTime();
    void onDisplay(const std::string& key);

    eng::Label* timerText_ = nullptr;
    DateTime dailyRewardStartTime_, dailyRewardResetDate_, currentTime_;
    double counter_ = 0;
    bool flagTimerSet_ = false;
    bool countdownReady_ = false;
};

}  // namespace app
