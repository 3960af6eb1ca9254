/*
 * Shows either the countdown to the next sauce refill or the time left of an unlimited sauce
 * window. Refresh picks the mode, sets up the labels and reads the period start_ to end_ from the
 * record; setTime then supplies the current time, and update checks it against the period and
 * counts down by frame time. When the period is over, restartTimer changes the record itself, by
 * adding sauce or ending the window, and the cycle begins again. The period must be read before
 * the time is requested, as update compares the two.
 */
#include "app/ui/DisplaySauceTimer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr double kDayMs = 24.0 * 3600.0 * 1000.0;

double millisBetween(const DateTime& from, const DateTime& to) {
    return to.millisecondsSince(from);
}

// An unreadable date becomes the earliest one, so a period ending on it counts as long over.
DateTime readDate(const std::string& text) {
    return DateText::parseGeneral(text).value_or(DateTime::MinValue());
}

}  // namespace

void DisplaySauceTimer::awake() {
    if (!timerText_ || !countText_ || !icon_) {
        eng::Log::error("[DisplaySauceTimer] " + gameObject().name() +
                        " lacks its labels or icon; the sauce timer stays hidden");
        gameObject().setActive(false);
        return;
    }
    subscribe(ConstantsEvent::eventUpdateDisplay,
              [this](const std::string& key) { onDisplay(key); });
    subscribe(ConstantsEvent::eventActivateUnlimitedMode, [this] { Refresh(); });
    subscribe(ConstantsEvent::eventSetTime, [this] { setTime(); });
    subscribe(Save::PlayerData::OnSauceUpdate, [this] { Refresh(); });
    subscribe(Save::PlayerData::OnHasUnlimitedSauceUpdate, [this] { Refresh(); });
}

bool DisplaySauceTimer::windowOpen() const {
    const Save::PlayerData* player = Database::PlayerData();
    return player && player->HasUnlimitedSauce();
}

// Sauce at the maximum outside a window has nothing to wait for, and without a record the answer
// is no.
bool DisplaySauceTimer::refillDue() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return false;
    return player->HasUnlimitedSauce() || player->Sauce() < CurrentRemoteSettings().MaxSauce();
}

// Stopping the alternation first keeps a second one from running beside it. The checks that follow
// are what let both mode methods use the record and the parts without checking again.
void DisplaySauceTimer::Refresh() {
    stopAlternation();
    if (!Database::PlayerData() || !timerText_ || !countText_ || !icon_) return;
    if (windowOpen())
        unlimitedMode();
    else
        regularMode();
}

// Needs a loaded record. The start is worked back from the end: a refill at 12:30 with a recharge
// time of 30 minutes starts at 12:00, and a 6 hour window ending at 18:00 starts at 12:00 too.
void DisplaySauceTimer::periodFromRecord() {
    Save::PlayerData& player = *Database::PlayerData();
    if (player.HasUnlimitedSauce()) {
        end_ = readDate(player.UnlimitedSauceEndDate());
        start_ = end_.addHours(-player.UnlimitedSauceInitialHours());
    } else {
        end_ = readDate(player.SauceRefillDate());
        start_ = end_.addMinutes(-Database::RemoteSettingsData()->SauceRechargeTime());
    }
}

void DisplaySauceTimer::requestTime() {
    if (TimeManager* time = world().service<TimeManager>()) time->SetDefaultSauceRechargeTimer();
}

void DisplaySauceTimer::regularMode() {
    periodFromRecord();
    // A placeholder until update writes the first real countdown.
    timerText_->setText("00:00");
    requestTime();
    icon_->gameObject().setActive(false);
    countText_->gameObject().setActive(true);
    timerText_->gameObject().setActive(true);
    // The count is active but fully transparent when the alternation begins.
    countText_->fadeAlpha(0, 0);
    startAlternation(kFadeTime);
}

void DisplaySauceTimer::unlimitedMode() {
    Save::PlayerData& player = *Database::PlayerData();
    timerText_->setText(I18n::GetString("hub_sauce_unlimited"));
    icon_->gameObject().setActive(true);
    countText_->gameObject().setActive(false);
    timerText_->gameObject().setActive(true);
    if (player.UnlimitedSauceEndDate() == ConstantsApp::INFINITE) {
        timerText_->gameObject().setActive(false);  // an endless window
        // With both flags down update writes nothing, and the icon alone stands for the endless
        // window.
        flagTimerSet_ = countdownReady_ = false;
        return;
    }
    periodFromRecord();
    requestTime();
    countText_->fadeAlpha(0, 0);
    // Exactly 24 hours still counts down; with 30 hours left only the icon shows. The comparison
    // uses the time last stored by setTime.
    if (millisBetween(currentTime_, end_) > kDayMs) {
        // More than a day left: only the icon shows.
        stopAlternation();
        // Cleared after requestTime, so that a time arriving during that call does not start a
        // countdown under the lone icon.
        flagTimerSet_ = countdownReady_ = false;
        timerText_->gameObject().setActive(false);
        timerText_->fadeAlpha(0, 0);
        setIconAlpha(1);
        return;
    }
    startAlternation(kFadeTime);
}

void DisplaySauceTimer::setTime() {
    TimeManager* time = world().service<TimeManager>();
    Save::PlayerData* player = Database::PlayerData();
    if (!time || !player) return;
    currentTime_ = time->GetCurrentDateTime();
    // The number is refreshed even when the sauce is full and no countdown follows.
    countText_->setText(std::to_string(player->Sauce()));
    if (!player->HasUnlimitedSauce() &&
        player->Sauce() >= Database::RemoteSettingsData()->MaxSauce())
        return;  // no countdown while full
    flagTimerSet_ = true;
}

void DisplaySauceTimer::onDisplay(const std::string& key) {
    if (key != "sauce_recharge_time" || !Database::PlayerData()) return;
    // An endless window has no end to count toward, so its date is not read as one.
    if (Database::PlayerData()->UnlimitedSauceEndDate() == ConstantsApp::INFINITE && windowOpen())
        return;
    periodFromRecord();
    requestTime();
}

void DisplaySauceTimer::update() {
    if (flagTimerSet_) {
        if (start_ <= currentTime_ && currentTime_ <= end_) {
            const double left = millisBetween(currentTime_, end_);
            // remainingMs_ still holds the value from the previous time taken. Going from 25 hours
            // to 23 crosses the one day mark, and Refresh then swaps the lone icon for the
            // countdown.
            if (windowOpen() && remainingMs_ > kDayMs && left <= kDayMs) Refresh();
            remainingMs_ = left;
            counter_ = left;
            countdownReady_ = true;
        } else {
            // The stored time lies outside the period, for instance because it ended while the
            // game was closed, so the outcome is settled at once and a new time is requested.
            flagTimerSet_ = countdownReady_ = false;
            restartTimer();
            requestTime();
        }
    }
    if (!countdownReady_) return;
    // Each stored time is used once; otherwise the counter would jump back to it every frame.
    flagTimerSet_ = false;
    counter_ -= world().time().deltaTime * 1000.0;
    timerText_->setText(windowOpen() ? TimeManager::GetRemainingTime(counter_)
                                     : TimeManager::GetRemainingTimeMinutesSeconds(counter_));
    // The stored time is still the one from before the countdown, so restartTimer normally finds
    // no lateness and adds a single refill.
    if (counter_ <= 0) {
        countdownReady_ = false;
        restartTimer();
        requestTime();
    }
}

void DisplaySauceTimer::restartTimer() {
    Save::PlayerData& player = *Database::PlayerData();
    TimeManager* time = world().service<TimeManager>();
    const RemoteSettingsData& remote = *Database::RemoteSettingsData();
    if (player.HasUnlimitedSauce()) {
        player.setUnlimitedSauceEndDate("");
        // The flag must be down before Refresh runs, since it decides that the regular mode comes
        // next.
        player.setHasUnlimitedSauce(false);
        if (time) time->ResetSauceRechargeTimers();
        Refresh();
        return;
    }
    if (player.Sauce() >= remote.MaxSauce()) return;  // the refill date stays where it is
    const DateTime due = readDate(player.SauceRefillDate());
    // Minutes past the refill date, held at zero when the stored time is earlier than that date.
    const float late =
        std::max(0.0f, static_cast<float>(millisBetween(due, currentTime_) / 60000.0));
    // Halves go to the even neighbour (the default rounding mode).
    const int periods =
        static_cast<int>(std::nearbyint(late / static_cast<float>(remote.SauceRechargeTime())));
    // The extra one is the period that ended on the refill date itself. With a recharge time of 30
    // minutes, 70 minutes late gives 70 / 30 = 2.33, so 2 periods and 3 refills; at 5 sauce each,
    // 10 becomes 25. The maximum caps the result.
    player.setSauce(
        std::min(player.Sauce() + remote.SauceRechargeAmount() * (periods + 1), remote.MaxSauce()));
    if (time) time->ResetSauceRechargeTimers();
    // Comes last so that the labels and the period are built from the record as it stands after
    // the refill.
    Refresh();
}

void DisplaySauceTimer::registerType() {
    eng::ComponentRegistry::add<DisplaySauceTimer>(
        "DisplaySauceTimer",
        [](DisplaySauceTimer& w, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // The captured names are resolved once the layout is built. Both labels and the icon
            // must be found, as awake hides the widget if one is null.
            ctx.afterBuild([&w, &ctx, sauceTimerText = eng::jsonString(f, "sauceTimerText"),
                            sauceCountText = eng::jsonString(f, "sauceCountText"),
                            infiniteSauceCount = eng::jsonString(f, "infiniteSauceCount")] {
                w.setParts(partAt<eng::Label>(ctx, sauceTimerText),
                           partAt<eng::Label>(ctx, sauceCountText),
                           partAt<eng::Image>(ctx, infiniteSauceCount));
            });
        });
}

}  // namespace app
