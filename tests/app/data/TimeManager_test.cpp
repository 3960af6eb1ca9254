/*
 * Runs the timer component against a hand-set clock, so each stored date can be compared exactly.
 * A timer call reads the clock, writes a date into the player or kingdom save data and announces
 * the change through the ConstantsEvent events, which the fixture records as strings in order. The
 * tests check both sides, since several calls announce without changing a date. The last tests
 * cover the component without a database and the countdown texts, which need no instance.
 */
#include "app/data/TimeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "support/temp_dir.h"

namespace {

using app::DateTime;
using app::TimeManager;

// A database with three kingdoms, and the clock on a fixed test clock.
class TimeManagerTest : public ::testing::Test {
protected:
    // The events are class-wide, so handlers left by another test are cleared before the new ones
    // are added. The database is created before the manager, on the same object.
    void SetUp() override {
        app::ConstantsEvent::resetForTests();
        app::ConstantsEvent::eventUpdateDisplay.add(
            [this](const std::string& key) { events.push_back("display:" + key); });
        app::ConstantsEvent::eventSetTime.add([this] { events.push_back("setTime"); });
        app::ConstantsEvent::eventActivateUnlimitedMode.add(
            [this] { events.push_back("unlimited"); });
        app::ConstantsEvent::eventSetIdleGameStartTime.add(
            [this](int id) { events.push_back("idle:" + std::to_string(id)); });

        app::DatabaseServices services;
        services.application = &application;
        services.remoteSettings = &remote;
        eng::GameObject* data = world.createObject("Data");
        database = data->addComponent<app::Database>(services);
        for (int id : {0, 3, 6})
            database->kingdomManifest.Set(id, {});
        // The manager is handed this clock, and later tests move it and expect the manager to
        // follow.
        clock.set(now);
        timeManager = data->addComponent<TimeManager>(clock);
    }
    // The handlers point into this fixture and would dangle once it is destroyed.
    void TearDown() override { app::ConstantsEvent::resetForTests(); }

    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    app::KingdomSaveData& kingdom(int id) {
        return app::Database::InventoryData()->GetKingdomData(id);
    }
    // Unreadable text is reported but does not end the test; the default date returned then fails
    // the comparison as well.
    static DateTime read(const std::string& text) {
        auto parsed = app::DateText::parseGeneral(text);
        EXPECT_TRUE(parsed) << text;
        return parsed.value_or(DateTime{});
    }
    static std::string text(const DateTime& time) { return app::DateText::formatGeneral(time); }

    const DateTime now = DateTime::utc(2024, 3, 10, 12, 0, 0);
    test::TempDir dir;
    eng::Application application{dir / "data", dir / "assets", "en_US.UTF-8"};
    platform::InProcessRemoteSettings remote;
    // Declared before the world, so it outlives the manager that reads it.
    app::ManualClock clock;
    eng::World world;
    app::Database* database = nullptr;
    TimeManager* timeManager = nullptr;
    std::vector<std::string> events;
};

TEST_F(TimeManagerTest, TheFirstInstanceRegistersAndASecondOnlyComplains) {
    EXPECT_EQ(TimeManager::Instance(), timeManager);
    eng::LogCapture log;
    auto* second = world.createObject("Other")->addComponent<TimeManager>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of TimeManager when an instance already exists!"));
    EXPECT_EQ(TimeManager::Instance(), timeManager);
    // Destroying an instance that never registered must not clear the registration of the first.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(TimeManager::Instance(), timeManager);
    // The database sits on the same object and goes with it, so nothing after this may use the
    // player data.
    world.destroyImmediate(&timeManager->gameObject());
    EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeManagerTest, TheRegisteredInstanceIsTheWorldsClockUntilItIsDestroyed) {
    EXPECT_EQ(world.service<TimeManager>(), timeManager);
    eng::LogCapture log;
    auto* second = world.createObject("Other")->addComponent<TimeManager>();
    EXPECT_EQ(world.service<TimeManager>(), timeManager);
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(world.service<TimeManager>(), timeManager);
    world.destroyImmediate(&timeManager->gameObject());
    EXPECT_EQ(world.service<TimeManager>(), nullptr);
}

TEST_F(TimeManagerTest, TimerOperationsWorkInWholeSeconds) {
    // The full time keeps the 0.75 seconds, but stored texts drop them. The refill is therefore
    // 12:02:00 exactly, two minutes after the whole second.
    clock.set(now.addSeconds(0.75));
    EXPECT_GT(timeManager->GetCurrentDateTime(), now);
    EXPECT_EQ(timeManager->GetCurrentDateNow(), "2024-03-10T12:00:00Z");
    timeManager->ResetSauceRechargeTimers();
    EXPECT_EQ(timeManager->currentDate(), "2024-03-10T12:00:00Z");
    EXPECT_EQ(player().SauceRefillDate(), "2024-03-10T12:02:00Z");
}

TEST_F(TimeManagerTest, AGrantDuringARunningWindowExtendsIt) {
    player().setUnlimitedSauceEndDate(text(now.addHours(3)));
    player().setUnlimitedSauceInitialHours(5);
    // The window still has 3 hours to run, so 24 more make it end 27 hours from now. The initial
    // hours grow along with it, from 5 to 29.
    timeManager->SetUnlimitedSauceRecharge(24);
    EXPECT_EQ(read(player().UnlimitedSauceEndDate()), now.addHours(27));
    EXPECT_EQ(player().UnlimitedSauceInitialHours(), 29);
    EXPECT_TRUE(player().HasUnlimitedSauce());
    EXPECT_EQ(events, std::vector<std::string>{"unlimited"});
}

TEST_F(TimeManagerTest, AGrantWithoutARunningWindowStartsOneFromNow) {
    struct Case {
        std::string storedEnd;
        bool warns;
    };
    const Case cases[] = {
        {"", false},
        {"2024-03-10T11:00:00Z", false},  // ended an hour ago
        {"2024-03-10T12:00:00Z", false},  // ends this second: nothing left
        {"3/9/2024 8:00:00 PM", false},   // an older build's text
        {"not a date", true},
    };
    for (const auto& c : cases) {
        // Each case stores a window that does not count as running, so the old 7 hours must be
        // replaced by 24 and not raised to 31. Only text that cannot be read as a date is worth a
        // warning.
        player().setUnlimitedSauceEndDate(c.storedEnd);
        player().setUnlimitedSauceInitialHours(7);
        eng::LogCapture log;
        timeManager->SetUnlimitedSauceRecharge(24);
        EXPECT_EQ(read(player().UnlimitedSauceEndDate()), now.addHours(24)) << c.storedEnd;
        EXPECT_EQ(player().UnlimitedSauceInitialHours(), 24) << c.storedEnd;
        EXPECT_EQ(log.containsPart("unreadable unlimited-sauce end"), c.warns) << c.storedEnd;
    }
}

TEST_F(TimeManagerTest, TheSauceRefillFollowsTheRemoteRechargeTime) {
    timeManager->ResetSauceRechargeTimers();
    EXPECT_EQ(read(player().SauceRefillDate()), now.addMinutes(2));
    remote.set("PVP_sauce_recharge_time", 5);
    // Passes the changed value on to the game's settings, which the timer reads.
    app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    // Drops the announcement of the first reset, so the check below sees only the second.
    events.clear();
    timeManager->ResetSauceRechargeTimers();
    EXPECT_EQ(read(player().SauceRefillDate()), now.addMinutes(5));
    EXPECT_EQ(events, std::vector<std::string>{"display:sauce_recharge_time"});
}

TEST_F(TimeManagerTest, AnIdleRunLastsTheKingdomsMinutes) {
    // The length belongs to the kingdom: number 3 runs for three minutes, number 0 for one.
    timeManager->SetIdleGameStartTimer(3);
    EXPECT_EQ(read(kingdom(3).IdleGameEndDate()), now.addMinutes(3));
    timeManager->SetIdleGameStartTimer(0);
    EXPECT_EQ(read(kingdom(0).IdleGameEndDate()), now.addMinutes(1));
    EXPECT_EQ(events, (std::vector<std::string>{"idle:3", "idle:0"}));
}

TEST_F(TimeManagerTest, AKingdomAlreadyIdlingKeepsItsEndButIsAnnounced) {
    // An end date that has passed still counts as a run, because overwriting it would lose the one
    // waiting to be collected.
    kingdom(6).setIdleGameEndDate("2024-03-10T11:00:00Z");  // run over, not collected
    timeManager->SetIdleGameStartTimer(6);
    EXPECT_EQ(kingdom(6).IdleGameEndDate(), "2024-03-10T11:00:00Z");
    EXPECT_EQ(events, std::vector<std::string>{"idle:6"});
}

TEST_F(TimeManagerTest, NoKingdomStillAnnounces) {
    eng::LogCapture log;
    // -1 stands for no kingdom and is accepted quietly, while an unknown id such as 4 is logged.
    // Both are announced.
    timeManager->SetIdleGameStartTimer(-1);
    timeManager->SetIdleGameStartTimer(4);  // not in the manifest
    EXPECT_EQ(events, (std::vector<std::string>{"idle:-1", "idle:4"}));
    EXPECT_TRUE(log.contains("TimeManager: no kingdom 4; no idle run started"));
    EXPECT_FALSE(log.containsPart("kingdom -1"));
    // A refused start must not leave an empty kingdom record in the save data.
    EXPECT_TRUE(app::Database::InventoryData()->kingdoms().empty());
}

TEST_F(TimeManagerTest, TheDailyResetMovesOnlyWhenAsked) {
    player().setDailyRewardResetDate("2024-03-09T08:00:00Z");
    timeManager->SetDailyRewardTimer(false);
    EXPECT_EQ(player().DailyRewardResetDate(), "2024-03-09T08:00:00Z");
    EXPECT_EQ(events, std::vector<std::string>{"display:daily_reward_timer"});
    timeManager->SetDailyRewardTimer(true);
    // Counted from now and not from the old date, so a reset that was overdue does not end up in
    // the past again.
    EXPECT_EQ(read(player().DailyRewardResetDate()), now.addHours(24));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimeManagerTest, AnnouncingAndChallengeTimersChangeNothing) {
    // A snapshot of the whole record, so a change to any saved field would show.
    const std::string before = eng::toJson(player());
    timeManager->SetDefaultSauceRechargeTimer();
    timeManager->updateDefaultSauceRechargeTimer();
    clock.advanceSeconds(90);
    timeManager->SetChallengeEndTimer();
    EXPECT_EQ(eng::toJson(player()), before);
    EXPECT_EQ(events, (std::vector<std::string>{"setTime", "setTime"}));
    EXPECT_EQ(timeManager->currentDate(), "2024-03-10T12:01:30Z");
}

TEST_F(TimeManagerTest, ChangedDatesAreSavedLocally) {
    eng::AsyncOp load = database->Load();
    // Loading advances only as the world steps. The limit of ten frames turns a stuck load into a
    // failed ASSERT instead of an endless loop.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
        world.step(1.0 / 60);
    ASSERT_TRUE(load->isDone());
    player().setIsDirty(false);
    timeManager->SetDailyRewardTimer(true);
    EXPECT_FALSE(player().IsDirty());  // written by the save it started
}

TEST(TimeManagerWithoutDatabaseTest, OperationsWarnAndStillAnnounce) {
    app::ConstantsEvent::resetForTests();
    int shown = 0;
    app::ConstantsEvent::eventUpdateDisplay.add([&](const std::string&) { ++shown; });
    eng::World world;
    app::ManualClock clock;
    auto* timeManager = world.createObject("Clock")->addComponent<TimeManager>(clock);
    eng::LogCapture log;
    timeManager->ResetSauceRechargeTimers();
    timeManager->SetDailyRewardTimer(true);
    timeManager->SetUnlimitedSauceRecharge(3);
    // The unlimited-sauce call has an event of its own, so only the other two reach this counter.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(log.contains("TimeManager: no player record; the sauce refill is not set"));
    // The handler refers to a local counter, so it has to be removed before the test returns.
    app::ConstantsEvent::resetForTests();
}

// One countdown in milliseconds with the text expected from each of the three formatters.
struct RemainingCase {
    double milliseconds;
    const char* minutesSeconds;
    const char* hoursMinutesSeconds;
    const char* withUnits;
};

TEST(TimeManagerTextTest, RemainingTimesShowTheirFields) {
    const double nan = std::nan("");
    // The formatters treat larger units differently. 90061000 ms is 25 hours, 1 minute and 1
    // second: the first drops the hours, the second shows all 25, and the third takes out whole
    // days and shows 01h. Parts of a second are cut off, so 999 ms reads as zero, as do negative
    // values and NaN.
    const RemainingCase cases[] = {
        {125000, "02:05", "00:02:05", "00h 02m 05s"},
        {3725000, "02:05", "01:02:05", "01h 02m 05s"},
        {90061000, "01:01", "25:01:01", "01h 01m 01s"},
        {999, "00:00", "00:00:00", "00h 00m 00s"},
        {0, "00:00", "00:00:00", "00h 00m 00s"},
        {-5000, "00:00", "00:00:00", "00h 00m 00s"},  // a timer that has run out
        {nan, "00:00", "00:00:00", "00h 00m 00s"},
        {360000000, "00:00", "100:00:00", "04h 00m 00s"},  // 100 hours
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeManager::GetRemainingTimeMinutesSeconds(c.milliseconds), c.minutesSeconds)
            << c.milliseconds;
        EXPECT_EQ(TimeManager::GetRemainingTime(c.milliseconds), c.hoursMinutesSeconds)
            << c.milliseconds;
        EXPECT_EQ(TimeManager::GetRemainingTimeStringFormat(c.milliseconds), c.withUnits)
            << c.milliseconds;
    }
    // Far beyond any countdown: clamped, not overflowed.
    EXPECT_FALSE(TimeManager::GetRemainingTime(1e300).empty());
}

}  // namespace
