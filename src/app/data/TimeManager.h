// The game's clock and the setter of its real-time timers.
//
// Timers are end dates kept as text in the save records: the sauce refill,
// the unlimited-sauce window, each kingdom's idle-truck run and the daily
// reward reset. Nothing runs in the background; widgets compare the dates
// with GetCurrentDateTime when they look, so timers run on while the game is
// closed. Every change is saved (local files) and announced on
// ConstantsEvent.
//
// The current time comes from an injected Clock (the device clock unless
// given one); timer operations use it cut to whole seconds, as the dates
// are written. One live instance: the first created registers, a second
// logs an error and stays unregistered.
#pragma once

#include <cstdint>
#include <string>

#include "app/data/Clock.h"
#include "app/data/DateTime.h"
#include "engine/component.h"

namespace app {

enum class TIMER_TYPE : std::int32_t {
    ONE_DAY_SAUCE_RECHARGE_TIMER = 0,  // start or extend an unlimited window (hours)
    DEFAULT_SAUCE_RECHARGE_TIMER = 1,  // announce the time
    RESET_SAUCE_RECHARGE_TIMERS = 2,   // set the next sauce refill
    IDLE_GAME_TIMER = 3,               // start a kingdom's idle run (kingdom id)
    RESET_DAILY_REWARD_TIMER = 4,      // next daily reset in 24 hours, announce
    UPDATE_DAILY_REWARD_TIMER = 5,     // announce the daily reset
    CHALLENGE_END_TIMER = 6,           // only refreshes the current date
};

class TimeManager : public eng::Component {
public:
    TimeManager() : TimeManager(SystemClock::shared()) {}
    // The clock outlives the component.
    explicit TimeManager(const Clock& clock) : clock_(&clock) {}
    ~TimeManager() override;

    // Null until one is created.
    static TimeManager* Instance() { return instance_; }

    void setClock(const Clock& clock) { clock_ = &clock; }

    // The current UTC time, full precision: every timer comparison uses it.
    DateTime GetCurrentDateTime() const { return clock_->UtcNow().toUtc(); }
    // The current UTC time as date text (whole seconds); also kept as currentDate.
    std::string GetCurrentDateNow();
    const std::string& currentDate() const { return currentDate_; }

    void checkTime(TIMER_TYPE type, int value);

    void SetUnlimitedSauceRecharge(int pHours) {
        checkTime(TIMER_TYPE::ONE_DAY_SAUCE_RECHARGE_TIMER, pHours);
    }
    void SetDefaultSauceRechargeTimer() { checkTime(TIMER_TYPE::DEFAULT_SAUCE_RECHARGE_TIMER, -1); }
    void ResetSauceRechargeTimers() { checkTime(TIMER_TYPE::RESET_SAUCE_RECHARGE_TIMERS, -1); }
    void SetIdleGameStartTimer(int pWorldID) { checkTime(TIMER_TYPE::IDLE_GAME_TIMER, pWorldID); }
    void SetDailyRewardTimer(bool flagResetTimer) {
        checkTime(flagResetTimer ? TIMER_TYPE::RESET_DAILY_REWARD_TIMER
                                 : TIMER_TYPE::UPDATE_DAILY_REWARD_TIMER,
                  -1);
    }
    void SetChallengeEndTimer() { checkTime(TIMER_TYPE::CHALLENGE_END_TIMER, -1); }
    void updateDefaultSauceRechargeTimer();

    // Remaining times in milliseconds as countdown texts, each field two
    // digits at least; a negative or unreadable time shows as zero.
    // "02:05": minutes and seconds, whole hours dropped.
    static std::string GetRemainingTimeMinutesSeconds(double x);
    // "25:01:01": total hours, minutes, seconds.
    static std::string GetRemainingTime(double x);
    // "01h 01m 01s": hours, minutes, seconds, whole days dropped.
    static std::string GetRemainingTimeStringFormat(double x);

    void awake() override;
    void onDestroy() override;

private:
    void startUnlimitedWindow(const DateTime& now, int hours);
    void setSauceRefill(const DateTime& now);
    void startIdleRun(const DateTime& now, int kingdomId);
    void setDailyReset(const DateTime& now, bool reset);

    static inline TimeManager* instance_ = nullptr;
    const Clock* clock_;
    std::string currentDate_;
};

}  // namespace app
