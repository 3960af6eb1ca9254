/*
 * Tests the player record: its setters and their events, the repair of bad stored values, and the
 * actions built on top, such as spending, experience and daily rewards. Most tests load a database
 * and work on its live player, since limits, amounts and factors come from the remote settings;
 * these have to be set before loading. Values the setters would correct are put in through JSON.
 * Tests that depend on the time add a TimeManager driven by a manual clock. The dirty flag is
 * cleared right before a step whose marking is under test.
 */
#include "app/data/save/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/data/Clock.h"
#include "app/data/DatabaseFixture.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "engine/log.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

using app::SeasoningTileType;
using app::Save::PlayerData;

// Counts the raises of one of the record's class-wide events for one test.
class EventCount {
public:
    // Works for events of different signatures, because the handler ignores the arguments and only
    // counts. The handler keeps a pointer to this object, so a counter must stay where it was made
    // and not be copied or moved.
    template <class... A>
    explicit EventCount(eng::Event<A...>& event)
        : subscription_(event.subscribe([this](A...) { ++count; })) {}
    // Declared before the subscription, so it is initialised before a handler can run and outlives
    // the subscription on destruction.
    int count = 0;

private:
    eng::Subscription subscription_;
};

class PlayerDataTest : public test::DatabaseFixture {
protected:
    void SetUp() override { app::ConstantsApp::OfflineModeEnabled = true; }
    PlayerData& player() { return *app::Database::PlayerData(); }
};

// One setter call with the value it should leave behind. Reads are turned into int so that one
// table can hold counts, flags, enums and fractions.
struct SetterCase {
    const char* name;
    std::function<void(PlayerData&)> set;
    std::function<int(PlayerData&)> read;
    int expected;
    eng::Event<>* event;  // null: raises none of the plain events
};

TEST_F(PlayerDataTest, SettersClampStoreMarkDirtyAndAnnounce) {
    loaded();
    // The limits differ by field. Sauce is held at 0 from below but may exceed its maximum. Reward
    // day 8 wraps to 1, while 0 is kept as it is. Kingdoms wrap in both directions within 0..6: -1
    // gives 6 and 7 gives 0. Experience is read doubled, so 2.5 becomes the whole number 5 and the
    // fraction is not lost.
    const SetterCase cases[] = {
        {"coins below 0", [](PlayerData& p) { p.setCoins(-5); },
         [](PlayerData& p) { return p.Coins(); }, 0, &PlayerData::OnCoinUpdate},
        {"diamonds", [](PlayerData& p) { p.setDiamonds(12); },
         [](PlayerData& p) { return p.Diamonds(); }, 12, &PlayerData::OnDiamondUpdate},
        {"sauce above max", [](PlayerData& p) { p.setSauce(200); },
         [](PlayerData& p) { return p.Sauce(); }, 200, &PlayerData::OnSauceUpdate},
        {"sauce below 0", [](PlayerData& p) { p.setSauce(-3); },
         [](PlayerData& p) { return p.Sauce(); }, 0, &PlayerData::OnSauceUpdate},
        {"exp", [](PlayerData& p) { p.setExp(2.5f); },
         [](PlayerData& p) { return static_cast<int>(p.Exp() * 2); }, 5, &PlayerData::OnExpUpdate},
        {"unlimited", [](PlayerData& p) { p.setHasUnlimitedSauce(true); },
         [](PlayerData& p) { return int(p.HasUnlimitedSauce()); }, 1,
         &PlayerData::OnHasUnlimitedSauceUpdate},
        {"sp tutorials", [](PlayerData& p) { p.setSPTutorialsCompleted({"a"}); },
         [](PlayerData& p) { return int(p.SPTutorialsCompleted().size()); }, 1,
         &PlayerData::OnSPTutorialUpdate},
        {"city below 0", [](PlayerData& p) { p.setLunchBreakCityID(-4); },
         [](PlayerData& p) { return p.LunchBreakCityID(); }, 0, nullptr},
        {"reward day 8", [](PlayerData& p) { p.setDailyRewardDay(8); },
         [](PlayerData& p) { return p.DailyRewardDay(); }, 1, nullptr},
        {"reward day 0", [](PlayerData& p) { p.setDailyRewardDay(0); },
         [](PlayerData& p) { return p.DailyRewardDay(); }, 0, nullptr},
        {"kingdom -1", [](PlayerData& p) { p.setKingdomID(-1); },
         [](PlayerData& p) { return p.KingdomID(); }, 6, nullptr},
        {"kingdom 7", [](PlayerData& p) { p.setKingdomID(7); },
         [](PlayerData& p) { return p.KingdomID(); }, 0, nullptr},
        {"kingdom 3", [](PlayerData& p) { p.setKingdomID(3); },
         [](PlayerData& p) { return p.KingdomID(); }, 3, nullptr},
        {"hair style", [](PlayerData& p) { p.setAvatarHairStyleID(4); },
         [](PlayerData& p) { return p.AvatarHairStyleID(); }, 4, nullptr},
        {"tutorial step", [](PlayerData& p) { p.setTutorialStep(app::TUTORIAL_STEP::COIN_FLIP); },
         [](PlayerData& p) { return int(p.TutorialStep()); }, 2, &PlayerData::OnTutorialStepUpdate},
    };
    for (const SetterCase& c : cases) {
        // Cleared for each case, otherwise the mark of the previous setter would hide one that
        // does not mark.
        player().setIsDirty(false);
        // A counter needs some event to listen to, so cases without one use the tutorial step
        // event and expect 0. It lives for one iteration, so counts do not carry over.
        EventCount raised(c.event ? *c.event : PlayerData::OnTutorialStepUpdate);
        c.set(player());
        EXPECT_EQ(c.read(player()), c.expected) << c.name;
        EXPECT_TRUE(player().IsDirty()) << c.name;
        // The tutorial step has an event that nothing raises.
        const bool raises = c.event && c.event != &PlayerData::OnTutorialStepUpdate;
        EXPECT_EQ(raised.count, raises ? 1 : 0) << c.name;
    }
}

TEST_F(PlayerDataTest, PlainSettersDoNotMarkDirty) {
    loaded();
    // The saver skips clean records, so values set by these setters reach the file only once
    // something else marks the player dirty.
    player().setIsDirty(false);
    player().setQuestIDs({4, 5, 6});
    player().setMessageLastTimestamp("x");
    player().setDeletedMessages({"y"});
    player().setLeaderboardFirstTimePrizeGotten(true);
    player().setSauceNotificationID("n");
    EXPECT_FALSE(player().IsDirty());
    EventCount equip(PlayerData::OnEquip);
    player().setOutfitID(101);
    EXPECT_EQ(equip.count, 1);
    EXPECT_TRUE(player().IsDirty());
}

TEST_F(PlayerDataTest, ReadsRepairStoredValuesWithoutMarkingDirty) {
    remote.set("PVP_sauce_max_amount", 80);
    loaded();
    // JSON bypasses the setters, which is how a level of 0 or a sauce of -1 can get into the
    // record at all.
    ASSERT_TRUE(
        eng::fromJsonOverwrite(R"({"level":0,"sauce":-1,"dailyRewardResetDate":""})", player()));
    player().setIsDirty(false);
    EXPECT_EQ(player().Level(), 1);
    EXPECT_EQ(player().Sauce(), 80);  // full: the remote maximum, kept from now on
    EXPECT_EQ(player().DailyRewardResetDate(), "0001-01-01T00:00:00Z");
    EXPECT_FALSE(player().IsDirty());
    // The getter wrote the 80 back into the field. As the record is still clean, this repair alone
    // does not cause a save.
    EXPECT_NE(eng::toJson(player()).find(R"("sauce":80)"), std::string::npos);
}

TEST_F(PlayerDataTest, NewPlayerHasEveryTimerRunOut) {
    PlayerData fresh;
    // Two days after the smallest date, and so long past for a real clock: the timers count as run
    // out from the start.
    EXPECT_EQ(fresh.SauceRefillDate(), "0001-01-03T00:00:00Z");
    EXPECT_EQ(fresh.UnlimitedSauceEndDate(), "0001-01-03T00:00:00Z");
    EXPECT_EQ(fresh.DailyRewardResetDate(), "0001-01-03T00:00:00Z");
    EXPECT_EQ(fresh.Sauce(), 75);  // without a database: the default maximum
    EXPECT_EQ(fresh.QuestIDs(), (std::vector<int>{0, 0, 0}));
    // A new record starts dirty, so its first save is not skipped.
    EXPECT_TRUE(fresh.IsDirty());
}

TEST_F(PlayerDataTest, ValidateRepairsUnreadableDatesAndKeepsOldReadableOnes) {
    PlayerData record;
    // Three kinds of date: one in another format that can still be read, one that is not a date,
    // and an empty one.
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"sauceRefillDate":"3/10/2024 12:02:00 PM","unlimitedSauceEndDate":"soon",)"
        R"("dailyRewardResetDate":"","questIDs":[9]})",
        record));
    // A new record is already dirty; without this the last check would pass even if the repair
    // marked nothing.
    record.setIsDirty(false);
    eng::LogCapture log;
    record.Validate();
    EXPECT_EQ(record.SauceRefillDate(), "3/10/2024 12:02:00 PM");
    // Unreadable dates go back to the value of a new player, 3 January of year 1. The getter
    // differs: for an empty reset date it gives 1 January.
    EXPECT_EQ(record.UnlimitedSauceEndDate(), "0001-01-03T00:00:00Z");
    EXPECT_EQ(record.DailyRewardResetDate(), "0001-01-03T00:00:00Z");
    // The quest slots are indexed by size: a short list is filled up, with a warning.
    EXPECT_EQ(record.QuestIDs(), (std::vector<int>{9, 0, 0}));
    EXPECT_TRUE(log.containsPart("active quests"));
    EXPECT_TRUE(record.IsDirty());
}

TEST_F(PlayerDataTest, SeasoningsAreCreatedOnFirstChangeAndNotBounded) {
    loaded();
    EventCount raised(PlayerData::OnSeasoningUpdate);
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 0);
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 3);
    // The first change, which created the entry, has marked the record too. Clearing here shows
    // that changing an existing entry also marks it: 3 - 1 = 2.
    player().setIsDirty(false);
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, -1);
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 2);
    EXPECT_TRUE(player().IsDirty());
    EXPECT_EQ(raised.count, 2);
}

TEST_F(PlayerDataTest, SpendingDiamondsStopsAtZeroAndReportsThePrice) {
    platform::InProcessAttribution attribution;
    app::ConstantsApp::bindServices(nullptr, &attribution);
    loaded();
    player().setDiamonds(4);
    // 4 - 10 would be -6, which is held at 0. The event still carries the asked price of 10, not
    // the 4 that were there to spend.
    player().SpendDiamonds(10, "extra_moves");
    EXPECT_EQ(player().Diamonds(), 0);
    auto events = attribution.events("af_spent_credits");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("af_price"), "10");
    EXPECT_EQ(events[0].value("af_content_id"), "extra_moves");
    // The service is a local object bound by pointer, so it has to be unbound before the test
    // returns and destroys it.
    app::ConstantsApp::unbindServices(nullptr, &attribution);
}

TEST_F(PlayerDataTest, ExperienceScalesByTheKingdomAndHalvesForALoss) {
    // The number in the key is one above the kingdom's id, so world_3 is the factor for kingdom 2.
    remote.set("KINGDOMS_PROGRESSION_world_3_scale_factor", 1.5f);
    loaded();
    player().setKingdomID(2);
    eng::LogCapture log;
    player().GivePlayerExp(false);
    // A win is worth 10 at factor 1 and a loss half of that, so 5 * 1.5 = 7.5.
    EXPECT_FLOAT_EQ(player().Exp(), 7.5f);
    EXPECT_TRUE(log.contains("Earned: 7.5"));
    EXPECT_EQ(app::Database::InventoryData()->kingdoms().size(), 1u);  // made on first use
}

TEST_F(PlayerDataTest, LookupsOutsideTheRemoteArraysAreGuarded) {
    remote.set("DAILY_REWARD_day_7", 5);
    loaded();
    // The amount for the day times the second argument: 5 * 2.
    EXPECT_EQ(player().GetDailyRewardAmount(7, 2), 10);
    eng::LogCapture log;
    EXPECT_EQ(player().GetDailyRewardAmount(8, 2), 0);
    EXPECT_EQ(player().GetDailyRewardAmount(-1, 2), 0);
    // A stored kingdom beyond the factor table gains at factor 1.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"kingdomID":40})", player()));
    player().GivePlayerExp(true);
    EXPECT_FLOAT_EQ(player().Exp(), 10.0f);
    EXPECT_EQ(log.count("No daily reward for day 8"), 1);
    EXPECT_TRUE(log.containsPart("No progression factor for kingdom 40"));
}

TEST_F(PlayerDataTest, NoKingdomOrCityWhenNoneIsSelected) {
    loaded();
    // The setters cannot produce this state: they turn -1 into kingdom 6 and a negative city into
    // 0.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"kingdomID":-1,"lunchBreakCityID":-1})", player()));
    EXPECT_EQ(player().GetKingdom(), nullptr);
    EXPECT_EQ(player().GetCity(), nullptr);
    player().setLunchBreakCityID(2);
    ASSERT_NE(player().GetCity(), nullptr);
    EXPECT_EQ(player().GetCity()->ID(), 2);
}

TEST_F(PlayerDataTest, QuestChangesMarkTheLivePlayerRecord) {
    loaded();
    app::QuestSaveData& quest = player().GetQuestData(12);
    EXPECT_EQ(quest.ID(), 12);
    EXPECT_EQ(quest.DateCreated(), app::DateTime::MinValue());
    player().setIsDirty(false);
    // The quest record passes its mark on to the live player. The player is what gets saved, so
    // without this a changed quest could be skipped with a clean player.
    quest.setIsDirty(true);
    EXPECT_TRUE(player().IsDirty());
    // Asking for a quest's record creates it but does not make the quest active.
    EXPECT_FALSE(player().QuestIDsContainsID(12));
}

struct DailyRewardCase {
    int day;
    int coins, diamonds;  // gained
    int nextDay;
};

TEST_F(PlayerDataTest, DailyRewardPaysTheStreakDayAndRestartsTheReset) {
    for (int day = 1; day <= 7; ++day)
        remote.set("DAILY_REWARD_day_" + std::to_string(day), day * 10);
    app::ManualClock clock(app::DateTime::utc(2024, 3, 10, 12));
    // The reward takes the current time from this component. Without it the coins are still paid,
    // but the reset date does not move.
    world.createObject("Clock")->addComponent<app::TimeManager>(clock);
    loaded();
    // The amounts are day * 10 from the settings, doubled by the argument below: day 5 gives 50 *
    // 2 = 100. Days 1 and 5 pay coins; 2, 6 and 7 pay diamonds. After day 7 the next day would be
    // 8, which the setter turns into 1.
    const DailyRewardCase cases[] = {
        {1, 20, 0, 2},  {2, 0, 40, 3},  {5, 100, 0, 6},
        {6, 0, 120, 7}, {7, 0, 140, 1},  // the streak wraps
        {0, 0, 0, 1},                    // a day without an amount grants nothing
    };
    for (const DailyRewardCase& c : cases) {
        player().setCoins(0);
        player().setDiamonds(0);
        player().setDailyRewardDay(c.day);
        player().GiveDailyReward(2);
        EXPECT_EQ(player().Coins(), c.coins) << "day " << c.day;
        EXPECT_EQ(player().Diamonds(), c.diamonds) << "day " << c.day;
        EXPECT_EQ(player().DailyRewardDay(), c.nextDay) << "day " << c.day;
    }
    // Exactly 24 hours after the clock's time, which does not move during the loop.
    EXPECT_EQ(player().DailyRewardResetDate(),
              app::DateText::formatGeneral(app::DateTime::utc(2024, 3, 11, 12)));
    // Saved locally at once.
    EXPECT_FALSE(player().IsDirty());
    EXPECT_NE(eng::readFileText(file("PlayerData")).value_or("").find(R"("dailyRewardDay":1)"),
              std::string::npos);
}

TEST_F(PlayerDataTest, SpendingFromAFullBarStartsTheRefillPeriodNow) {
    app::ManualClock clock(app::DateTime::utc(2024, 3, 10, 12));
    world.createObject("Clock")->addComponent<app::TimeManager>(clock);
    loaded();
    // Formats with the same function as the expected reset date above, so that dates can be
    // compared as text.
    const auto minutesFromNow = [&](double minutes) {
        return app::DateText::formatGeneral(clock.UtcNow().addMinutes(minutes));
    };
    // Full for hours: the old refill date lies far back.
    player().setSauce(75);
    // Set after filling the bar, so that the old date is in place when the next line spends from a
    // full bar.
    player().setSauceRefillDate(minutesFromNow(-600));
    player().setSauce(72);
    // The period starts at the moment of spending, not at the old date 600 minutes back, and runs
    // 2 minutes even though 3 sauce were spent.
    EXPECT_EQ(player().SauceRefillDate(), minutesFromNow(2));
    // Below the maximum the running period is not moved by further spending.
    clock.advanceSeconds(30);
    player().setSauce(70);
    // The same moment as before: 30 of the 120 seconds have passed, which leaves 1.5 minutes.
    EXPECT_EQ(player().SauceRefillDate(), minutesFromNow(1.5));
    // During an unlimited window no refill period runs at all.
    player().setSauce(75);
    player().setHasUnlimitedSauce(true);
    // Kept as text so the check shows that spending from a full bar, which would otherwise start a
    // new period, leaves the date alone here.
    const std::string during = player().SauceRefillDate();
    player().setSauce(60);
    EXPECT_EQ(player().SauceRefillDate(), during);
}

TEST_F(PlayerDataTest, DailyRewardWithoutAClockStillPays) {
    remote.set("DAILY_REWARD_day_1", 5);
    loaded();
    const std::string reset = player().DailyRewardResetDate();
    eng::LogCapture log;
    player().GiveDailyReward(1);
    EXPECT_EQ(player().Coins(), 5);
    // With no clock there is no time to count from, so the old reset date stays and the problem is
    // logged instead of stopping the payment.
    EXPECT_EQ(player().DailyRewardResetDate(), reset);
    EXPECT_TRUE(log.containsPart("no TimeManager"));
}

}  // namespace
