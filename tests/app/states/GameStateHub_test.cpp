/*
 * Checks the hub's root by the popups it queues, how often it releases one, the screens it opens
 * and what it changes on the player. The popup tests prepare a player, call visit, and compare the
 * fixture's records: popups for what was queued and popupRuns for the releases. Events raised by
 * hand then show which signals a living hub answers and that a destroyed one answers none of them.
 * Whether the greeting has already run outlasts a single hub, so a test that wants it again has to
 * call ResetPopupStack.
 */
#include "app/states/GameStateHub.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/states/HubFixture.h"
#include "engine/log.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

using app::FLOW;
using app::GameStateEnum;
using app::GameStateHub;
using Flows = std::vector<FLOW>;

class GameStateHubTest : public test::HubFixture {};

TEST_F(GameStateHubTest, ARootRecordsHubAndASecondOneStaysOutOfThePlace) {
    GameStateHub* first = createHub();
    EXPECT_EQ(GameStateHub::Instance(), first);
    EXPECT_EQ(app::Main::GameStateEnum, GameStateEnum::Hub);
    eng::LogCapture log;
    // Built while the first root is still alive, so it is refused: it logs the complaint and
    // Instance keeps pointing at the first.
    createHub("Second");
    EXPECT_TRUE(log.contains(app::kOnlyOneRootMessage));
    EXPECT_EQ(GameStateHub::Instance(), first);
}

TEST_F(GameStateHubTest, AFirstPlayQueuesOnlyTheIntroTruckSelection) {
    ASSERT_TRUE(player().IsFirstPlay());
    visit();
    EXPECT_EQ(popups, Flows{FLOW::INTRO_TRUCK_SELECT_OPEN});
    EXPECT_EQ(popupRuns, 1);
    EXPECT_EQ(offerwallQueries(), 0);
    EXPECT_TRUE(GameStateHub::popupStackExecuted());
}

struct DailyCase {
    const char* name;
    double resetInHours;  // negative: in the past
    int sauceBefore;
    int dayBefore;
    Flows popups;
    int dayAfter;
    int sauceAfter;
    int offerwallQueries;
};

class GameStateHubDailyTest : public GameStateHubTest,
                              public ::testing::WithParamInterface<DailyCase> {};

TEST_P(GameStateHubDailyTest, TheDailyRewardDecidesTheGreetingPopups) {
    const DailyCase& c = GetParam();
    returningPlayer(c.resetInHours);
    player().setSauce(c.sauceBefore);
    player().setDailyRewardDay(c.dayBefore);
    visit(GameStateEnum::Gameplay);
    EXPECT_EQ(popups, c.popups);
    EXPECT_EQ(popupRuns, 1);
    EXPECT_EQ(player().DailyRewardDay(), c.dayAfter);
    EXPECT_EQ(player().Sauce(), c.sauceAfter);
    EXPECT_EQ(offerwallQueries(), c.offerwallQueries);
}

// The comparison is between vectors, so the order counts too: the daily reward comes before the
// special offer.
const Flows kDaily{FLOW::DAILY_REWARD_OPEN, FLOW::SPECIAL_OFFER_OPEN};

// The boundary is 24 hours overdue, and it belongs to the long overdue side: -30 and -24 put the
// day back to 1, while -10 and 0 leave it at 5. A long overdue player is topped up to 100 sauce
// rather than given 100 more, so 40 becomes 100 but 120 stays 120. With 5 hours still to go
// nothing is queued, and only that row queries the offerwall.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameStateHubDailyTest,
    ::testing::Values(DailyCase{"LongOverdueLowSauce", -30, 40, 5, kDaily, 1, 100, 0},
                      DailyCase{"LongOverdueHighSauce", -30, 120, 5, kDaily, 1, 120, 0},
                      DailyCase{"ExactlyADayOverdue", -24, 40, 3, kDaily, 1, 100, 0},
                      DailyCase{"DueToday", -10, 40, 5, kDaily, 5, 40, 0},
                      DailyCase{"DueNow", 0, 40, 5, kDaily, 5, 40, 0},
                      DailyCase{"NotYetDue", 5, 40, 5, {}, 5, 40, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateHubTest, AnUnreadableResetDateCountsAsLongPast) {
    player().setIsFirstPlay(false);
    // A text that is no date must end like the rows 24 or more hours overdue, so the 10 sauce set
    // below rises to 100.
    player().setDailyRewardResetDate("not a date");
    player().setSauce(10);
    eng::LogCapture log;
    visit(GameStateEnum::Gameplay);
    EXPECT_EQ(popups, kDaily);
    EXPECT_EQ(player().Sauce(), 100);
}

TEST_F(GameStateHubTest, LaterVisitsOfTheRunOnlyReleaseTheNextPopup) {
    returningPlayer(-10);
    visit(GameStateEnum::Gameplay);
    // The old hub has to go first, or the root of the next visit would be refused as a second one.
    world.destroyImmediate(&GameStateHub::Instance()->gameObject());
    clearRecords();
    visit(GameStateEnum::Results);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(popupRuns, 1);
    // Only one daily-reward update per visit is handled.
    app::ConstantsEvent::dispatchUpdateDisplay("daily_reward_timer");
    // The visit has already had its one release, so the further timer update must leave the count
    // at 1.
    EXPECT_EQ(popupRuns, 1);

    // Clearing the stack makes the next visit greet again. The reset date is still about 10 hours
    // past, so the same two daily popups are queued.
    GameStateHub::ResetPopupStack();
    world.destroyImmediate(&GameStateHub::Instance()->gameObject());
    visit(GameStateEnum::Results);
    EXPECT_EQ(popups, kDaily);
}

TEST_F(GameStateHubTest, AClosingPopupReleasesTheNextUntilTheHubGoes) {
    GameStateHub* hub = createHub();
    GameStateHub::MoveToNextFlow.raise();
    hub->checkIntroScreensToDisplay();
    // One release comes from the raised event and one from the direct call.
    EXPECT_EQ(popupRuns, 2);
    world.destroyImmediate(&hub->gameObject());
    EXPECT_EQ(GameStateHub::Instance(), nullptr);
    // With the hub gone, neither this event nor the two after it may reach a handler, so the count
    // stays at the 2 reached before.
    GameStateHub::MoveToNextFlow.raise();
    app::Main::OnMainHubLoaded.raise(GameStateEnum::Init);
    ads.offerwallAdCredited.raise({{"credits", "5"}});
    EXPECT_EQ(popupRuns, 2);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(flows.empty());
}

struct CreditCase {
    const char* credits;
    int diamonds;  // 0: ignored
};

TEST_F(GameStateHubTest, OfferWallCreditsOpenTheRewardRevealWithThatManyDiamonds) {
    app::ConstantsApp::AnalyticsEnabled = true;
    createHub();
    // Only a whole positive number counts: "7x" is ignored rather than read as 7, and zero,
    // negative and empty values open nothing.
    const CreditCase cases[] = {{"5", 5}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"", 0}, {"7x", 0}};
    for (const CreditCase& c : cases) {
        clearRecords();
        app::ScreenProgressionRewards::resetForTests();
        platform::InProcessAnalytics analytics;
        platform::InProcessAttribution attribution;
        app::ConstantsApp::bindServices(&analytics, &attribution);
        eng::LogCapture log;
        ads.offerwallAdCredited.raise({{"credits", c.credits}, {"totalCredits", "12"}});
        // The logged text has no space between the two parts, so the first case reads "current
        // credits = 5totalCredits = 12". It is logged for ignored credits too.
        EXPECT_TRUE(log.contains(std::string("I got OfferwallAdCreditedEvent, current credits = ") +
                                 c.credits + "totalCredits = 12"));
        if (c.diamonds == 0) {
            EXPECT_TRUE(flows.empty()) << c.credits;
            EXPECT_TRUE(analytics.events().empty()) << c.credits;
            // Both services live only for this pass of the loop, so they are unbound before they
            // are destroyed.
            app::ConstantsApp::bindServices(nullptr, nullptr);
            continue;
        }
        EXPECT_EQ(flows, Flows{FLOW::PROGRESSION_REWARDS_OPEN});
        ASSERT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
        EXPECT_EQ(app::ScreenProgressionRewards::rewardType[0], app::REWARD_TYPE::DIAMOND);
        EXPECT_EQ(app::ScreenProgressionRewards::rewardValues[0], std::vector<int>{c.diamonds});
        EXPECT_EQ(app::ScreenProgressionRewards::progressionType,
                  app::PROGRESSION_TYPE::OFFER_REWARD);
        ASSERT_EQ(analytics.events().size(), 1u);
        EXPECT_EQ(analytics.events()[0].name, "OfferWallCreditClaimSuccess");
        ASSERT_EQ(attribution.events("bonus_type").size(), 1u);
        EXPECT_EQ(attribution.events("bonus_type")[0].value("bonus_type"), "diamonds");
        app::ConstantsApp::bindServices(nullptr, nullptr);
    }
}

}  // namespace
