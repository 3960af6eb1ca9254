/*
 * Counts down to the reset date in the player's record, in two stages. An event with the key
 * "daily_reward_timer" reloads the dates, takes the current time and raises flagTimerSet_; the
 * next update turns that pair into a number of milliseconds and from then on lowers it by frame
 * time. The clock is therefore read only when an event arrives, not every frame.
 */
#include "app/ui/DisplayDailyRewardTimer.h"

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

void DisplayDailyRewardTimer::start() {
    // Returning before the subscriptions keeps both flags false, so update never reaches the
    // missing label.
    if (!timerText_) {
        eng::Log::error("[DisplayDailyRewardTimer] " + gameObject().name() +
                        " lacks its label; the countdown stays hidden");
        gameObject().setActive(false);
        return;
    }
    datesFromRecord();
    // The flags are cleared before setTime runs; clearing them afterwards would drop a request
    // raised during that call.
    flagTimerSet_ = countdownReady_ = false;
    // Subscribed from the first frame on, so the display key the first
    // setTime raises already reaches this widget.
    subscribe(ConstantsEvent::eventUpdateDisplay,
              [this](const std::string& key) { onDisplay(key); });
    subscribe(ConstantsEvent::eventSetTime, [this] { setTime(); });
    setTime();
}

void DisplayDailyRewardTimer::datesFromRecord() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    // The record repairs unreadable dates at load; the earliest date is the
    // same "reward available" answer for anything that slips through.
    dailyRewardResetDate_ =
        DateText::parseGeneral(player->DailyRewardResetDate()).value_or(DateTime::MinValue());
    // The countdown covers the 24 hours before the reset: a reset at 08:00 on Tuesday gives a
    // start at 08:00 on Monday.
    dailyRewardStartTime_ = dailyRewardResetDate_.addHours(-24);
}

void DisplayDailyRewardTimer::setTime() {
    TimeManager* time = world().service<TimeManager>();
    if (!time) return;
    if (time->GetCurrentDateTime() < dailyRewardResetDate_) time->SetDailyRewardTimer(false);
}

void DisplayDailyRewardTimer::onDisplay(const std::string& key) {
    if (key != "daily_reward_timer") return;
    TimeManager* time = world().service<TimeManager>();
    if (!time) return;
    // The record is read again because its reset date may have changed since start.
    datesFromRecord();
    currentTime_ = time->GetCurrentDateTime();
    flagTimerSet_ = true;
}

void DisplayDailyRewardTimer::update() {
    if (flagTimerSet_) {
        // Both ends belong to the window. Outside it only the request is dropped, and the label is
        // not touched here.
        if (dailyRewardStartTime_ <= currentTime_ && currentTime_ <= dailyRewardResetDate_) {
            counter_ = dailyRewardResetDate_.millisecondsSince(currentTime_);
            countdownReady_ = true;
        } else {
            flagTimerSet_ = false;
        }
    }
    if (!countdownReady_) return;
    // Without this the next update would set the counter back to the same stored time, and the
    // countdown would stand still.
    flagTimerSet_ = false;
    // The counter is in milliseconds and deltaTime in seconds: a frame of 0.02 seconds takes off
    // 20.
    counter_ -= world().time().deltaTime * 1000.0;
    timerText_->setText(I18n::GetStringFormat("questlog_quests_reset_in",
                                              TimeManager::GetRemainingTimeStringFormat(counter_)));
    if (counter_ <= 0) countdownReady_ = false;  // the label keeps its last text
}

void DisplayDailyRewardTimer::registerType() {
    eng::ComponentRegistry::add<DisplayDailyRewardTimer>(
        "DisplayDailyRewardTimer",
        [](DisplayDailyRewardTimer& w, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // The label is looked up only after the build, when the layout's parts exist. The
            // widget and the context are captured by reference, so both must live until then.
            ctx.afterBuild(
                [&w, &ctx, dailyRewardTimerText = eng::jsonString(f, "dailyRewardTimerText")] {
                    w.setParts(partAt<eng::Label>(ctx, dailyRewardTimerText));
                });
        });
}

}  // namespace app
