/*
 * Starts the game's timers by writing their end dates into the player or kingdom save, and formats
 * remaining times for display. checkTime reads the clock once and passes that moment to the
 * handler for the timer type. A handler changes the record, saves it, and then sends a
 * ConstantsEvent, so listeners that read the record find the new date. awake must run before the
 * object can be found as a service.
 */
#include "app/data/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

std::string text(const DateTime& time) {
    return DateText::formatGeneral(time);
}

void saveLocally(Database* database) {
    // With no database service the new date stays in the record in memory and is not saved here.
    if (Database* db = database) db->Save(false);
}

// The argument only names the timer in the warning. Callers must test for null before they write.
Save::PlayerData* player(const char* timer) {
    Save::PlayerData* record = Database::PlayerData();
    if (!record)
        eng::Log::warning(std::string("TimeManager: no player record; the ") + timer +
                          " is not set");
    return record;
}

// Whole seconds of a remaining time in milliseconds; never negative.
std::int64_t wholeSeconds(double milliseconds) {
    // About 300 years: more than any countdown, far from overflow.
    constexpr double kLimit = 1e13;
    // Written as a negated test so that NaN gives 0 along with zero and negative times.
    if (!(milliseconds > 0)) return 0;
    // Milliseconds are rounded first and then cut to whole seconds, so 1500 gives 1 and 1999.6
    // gives 2.
    return std::llround(std::min(milliseconds, kLimit)) / 1000;
}

}  // namespace

TimeManager::~TimeManager() {
    // The test matters for a second instance that awake turned away: its destruction must not
    // clear the registered one.
    if (instance_ == this) instance_ = nullptr;
}

void TimeManager::awake() {
    // A second instance is left unregistered, while a repeated call on the registered one passes
    // through.
    if (instance_ && instance_ != this) {
        eng::Log::error("Creating a new instance of TimeManager when an instance already exists!");
        return;
    }
    instance_ = this;
    world().setService<TimeManager>(this);
}

void TimeManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    // The service is withdrawn only if it is this object, so another instance's registration
    // survives.
    if (world().service<TimeManager>() == this) world().setService<TimeManager>(nullptr);
}

std::string TimeManager::GetCurrentDateNow() {
    currentDate_ = text(GetCurrentDateTime());
    return currentDate_;
}

// The meaning of value depends on the type: hours for the unlimited-sauce window, a kingdom id for
// the idle game, and ignored by the other types.
void TimeManager::checkTime(TIMER_TYPE type, int value) {
    // One reading in whole seconds serves the whole call, so currentDate_ and the end date that is
    // saved come from the same moment.
    const DateTime now = GetCurrentDateTime().truncatedToSeconds();
    currentDate_ = text(now);
    switch (type) {
        case TIMER_TYPE::ONE_DAY_SAUCE_RECHARGE_TIMER:
            startUnlimitedWindow(now, value);
            break;
        case TIMER_TYPE::DEFAULT_SAUCE_RECHARGE_TIMER:
            ConstantsEvent::dispatchSetTime();
            break;
        case TIMER_TYPE::RESET_SAUCE_RECHARGE_TIMERS:
            setSauceRefill(now);
            break;
        case TIMER_TYPE::IDLE_GAME_TIMER:
            startIdleRun(now, value);
            break;
        case TIMER_TYPE::RESET_DAILY_REWARD_TIMER:
        // Both types refresh the display, but only the reset type moves the stored date.
        case TIMER_TYPE::UPDATE_DAILY_REWARD_TIMER:
            setDailyReset(now, type == TIMER_TYPE::RESET_DAILY_REWARD_TIMER);
            break;
        case TIMER_TYPE::CHALLENGE_END_TIMER:
            break;
        default:
            eng::Log::warning("TimeManager: unknown timer type " +
                              std::to_string(static_cast<int>(type)));
            break;
    }
}

void TimeManager::updateDefaultSauceRechargeTimer() {
    ConstantsEvent::dispatchSetTime();
}

void TimeManager::startUnlimitedWindow(const DateTime& now, int hours) {
    Save::PlayerData* record = player("unlimited-sauce window");
    // Without a player record no event is sent either, unlike the sauce refill and daily reset
    // below.
    if (!record) return;
    std::optional<DateTime> end;
    if (const std::string& stored = record->UnlimitedSauceEndDate(); !stored.empty()) {
        end = DateText::parseGeneral(stored);
        if (!end)
            eng::Log::warning("TimeManager: unreadable unlimited-sauce end \"" + stored +
                              "\"; starting a new window");
    }
    // An end equal to now counts as over. With 5 hours left of a 24-hour window, adding 2 puts the
    // end 7 hours away and the total at 26, so end minus total is still 19 hours ago.
    if (end && *end > now) {
        // Extended: the window's start (end minus its hours) stays where it was.
        const long long total =
            static_cast<long long>(record->UnlimitedSauceInitialHours()) + hours;
        record->setUnlimitedSauceEndDate(text(end->addHours(hours)));
        record->setUnlimitedSauceInitialHours(
            static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX)));
    } else {
        record->setUnlimitedSauceEndDate(text(now.addHours(hours)));
        record->setUnlimitedSauceInitialHours(hours);
    }
    record->setHasUnlimitedSauce(true);
    saveLocally(world().service<Database>());
    ConstantsEvent::dispatchUnlimitedMode();
}

void TimeManager::setSauceRefill(const DateTime& now) {
    if (Save::PlayerData* record = player("sauce refill")) {
        const RemoteSettingsData* remote = Database::RemoteSettingsData();
        // Before remote settings exist, a default-constructed record supplies the recharge time.
        const int minutes =
            remote ? remote->SauceRechargeTime() : RemoteSettingsData{}.SauceRechargeTime();
        record->setSauceRefillDate(text(now.addMinutes(minutes)));
        saveLocally(world().service<Database>());
    }
    ConstantsEvent::dispatchUpdateDisplay("sauce_recharge_time");
}

void TimeManager::startIdleRun(const DateTime& now, int kingdomId) {
    // An id of -1 starts no run and only sends the event.
    if (kingdomId != -1) {
        const WorldData* kingdom = Database::Kingdoms().get(kingdomId);
        KingdomSaveData* progress = kingdom ? kingdom->SaveData() : nullptr;
        if (!kingdom)
            eng::Log::warning("TimeManager: no kingdom " + std::to_string(kingdomId) +
                              "; no idle run started");
        // A kingdom that is already idling keeps its end date, so a repeated call cannot prolong
        // the run. A non-null progress also implies a non-null kingdom, which the next line relies
        // on.
        if (progress && !progress->IsIdling()) {
            progress->setIdleGameEndDate(text(now.addMinutes(kingdom->GetIdleMinutes())));
            saveLocally(world().service<Database>());
        }
    }
    ConstantsEvent::dispatchSetIdleGameStartTime(kingdomId);
}

void TimeManager::setDailyReset(const DateTime& now, bool reset) {
    if (reset) {
        if (Save::PlayerData* record = player("daily-reward reset")) {
            // The reset falls 24 hours after this call, not at a fixed time of day.
            record->setDailyRewardResetDate(text(now.addHours(24)));
            saveLocally(world().service<Database>());
        }
    }
    ConstantsEvent::dispatchUpdateDisplay("daily_reward_timer");
}

std::string TimeManager::GetRemainingTimeMinutesSeconds(double x) {
    const std::int64_t s = wholeSeconds(x);
    char out[16];
    // Hours are dropped, so 3725 seconds shows as "02:05".
    std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return out;
}

std::string TimeManager::GetRemainingTime(double x) {
    const std::int64_t s = wholeSeconds(x);
    char out[40];
    // Hours are not wrapped at a day: 90000 seconds shows as "25:00:00".
    std::snprintf(out, sizeof out, "%02lld:%02d:%02d", static_cast<long long>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return out;
}

std::string TimeManager::GetRemainingTimeStringFormat(double x) {
    const std::int64_t s = wholeSeconds(x);
    char out[24];
    // Hours wrap at 24 and whole days are not shown, so the same 90000 seconds gives "01h 00m
    // 00s".
    std::snprintf(out, sizeof out, "%02dh %02dm %02ds", static_cast<int>(s / 3600 % 24),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return out;
}

}  // namespace app
