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

    void start() override;
    void update() override;

    bool countdownReady() const { return countdownReady_; }
    double counter() const { return counter_; }

private:
    void datesFromRecord();
    void setTime();
    void onDisplay(const std::string& key);

    eng::Label* timerText_;
    DateTime dailyRewardStartTime_, dailyRewardResetDate_, currentTime_;
    double counter_ = 0;
    bool flagTimerSet_ = false;
    bool countdownReady_ = false;
};

}  // namespace app
