// The daily reward: the cycle of days with and without the video's
// doubling, the cards, when the reward is paid and the next one falls due,
// one payout per visit, and a day outside the cycle.
#include "app/ui/daily/ScreenDailyRewards.h"

#include <gtest/gtest.h>

#include "app/data/DateText.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/daily/DailyRewardCycle.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::ScreenDailyRewards;

// Each day's amount is set to day * 10, so the sum paid also tells which day was paid: 60 is day
// 6, or day 3 doubled. Popups stay open until a test destroys them, and the raised flows pile up
// across the popups of one test.
class ScreenDailyRewardsTest : public test::ShopFixture {
protected:
    ScreenDailyRewardsTest() {
        services.advertising.setVideoSeconds(0.5);
        for (int day = 1; day <= 7; ++day)
            remote.set("DAILY_REWARD_day_" + std::to_string(day), day * 10);
        load();
    }
    // Zeroes both balances before the popup opens, so a test can compare them with the paid amount
    // directly. The empty reset date makes the reward due; a test that needs a reward not yet due
    // has to open the screen by itself.
    ScreenDailyRewards* open(int day) {
        player().setDailyRewardDay(day);
        player().setDailyRewardResetDate("");  // due
        player().setCoins(0);
        player().setDiamonds(0);
        return openScreen<ScreenDailyRewards>("DailyRewardsScreen");
    }
    // The video the popup opened, played by the flow it raised.
    void watchVideo() {
        // Needs at least one raised flow, since back() on an empty list is undefined. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(flows.back(), FLOW::ADVERTISEMENT_OPEN);
        auto* video = openScreen<app::ScreenAdvertisementMock>("AdvertisementMock");
        // One second outlasts the half-second video set in the constructor, so the reward has been
        // reported before the mock screen is destroyed.
        seconds(1);
        if (video) world.destroyImmediate(&video->gameObject());
    }
    std::string dueText() { return player().DailyRewardResetDate(); }
};

// One visit to the popup: the day it opens on, whether the video is watched, and the balances and
// day expected afterwards. Day 3 with the video gives 3 * 10 * 2 = 60 coins and moves on to day 4;
// day 7 wraps to day 1.
struct CycleCase {
    int day;
    bool video;
    int coins, diamonds;  // paid
    int nextDay;
};

TEST_F(ScreenDailyRewardsTest, TheCycleWithAndWithoutTheVideo) {
    const CycleCase cases[] = {
        {1, false, 10, 0, 2}, {1, true, 20, 0, 2},  {2, false, 0, 20, 3}, {3, true, 60, 0, 4},
        {4, false, 0, 40, 5}, {4, true, 0, 80, 5},  {5, false, 50, 0, 6}, {6, true, 0, 120, 7},
        {7, false, 0, 70, 1}, {7, true, 0, 140, 1},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.video ? " with video" : ""));
        auto* screen = open(c.day);
        ASSERT_TRUE(screen);
        if (c.video) {
            screen->OnClickPlayAd();
            watchVideo();
        } else {
            screen->CollectDailyReward();
        }
        // The payout waits for the first coin to land, somewhere between 0.8 and 1.2 seconds after
        // the tap, so checking sooner would still read zero.
        seconds(1.2);
        EXPECT_EQ(player().Coins(), c.coins);
        EXPECT_EQ(player().Diamonds(), c.diamonds);
        EXPECT_EQ(player().DailyRewardDay(), c.nextDay);
        world.destroyImmediate(&screen->gameObject());
    }
}

TEST_F(ScreenDailyRewardsTest, CardsShowTodayAndTheNextTwoRoundTheCycle) {
    // Each row is the opened day and the two after it, wrapping from 7 to 1: day 6 shows x60, x70
    // and x10.
    const int shown[][3] = {{6, 7, 1}, {7, 1, 2}, {1, 2, 3}};
    for (const auto& days : shown) {
        auto* screen = open(days[0]);
        ASSERT_TRUE(screen);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(screen->cards[i].amountText);
            EXPECT_EQ(screen->cards[i].amountText->text(), "x" + std::to_string(days[i] * 10));
        }
        world.destroyImmediate(&screen->gameObject());
    }
    EXPECT_TRUE(app::daily::PaysDiamonds(7));
    EXPECT_EQ(app::daily::CardAnimation(7), "Daily_return_diamonds_4");
}

TEST_F(ScreenDailyRewardsTest, PaidWhenTheFirstCoinLandsDueAgainFromTheTap) {
    auto* screen = open(1);
    // The tap's time is read before collecting because the next due date counts 24 hours from the
    // tap. It is already saved when CollectDailyReward returns, while the coins are still in the
    // air.
    const app::DateTime tap = clock.UtcNow();
    screen->CollectDailyReward();
    EXPECT_EQ(dueText(), app::DateText::formatGeneral(tap.addHours(24)));
    // Brackets the landing: nothing is paid at 0.8 seconds, and all of it by 0.8 + 0.4 = 1.2
    // seconds, together with a single close.
    seconds(0.8);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_FALSE(screen->granted());
    seconds(0.4);
    EXPECT_EQ(player().Coins(), 10);
    EXPECT_EQ(raisedCount(FLOW::DAILY_REWARD_CLOSE), 1);
    EXPECT_EQ(nextPopups, 1);
}

TEST_F(ScreenDailyRewardsTest, OnePayoutPerVisit) {
    auto* screen = open(4);
    screen->CollectDailyReward();
    // A second tap during the flights must not start another payout: day 4 gives 40 diamonds, not
    // 80.
    screen->CollectDailyReward();
    screen->OnClickPlayAd();  // after collecting: no video
    EXPECT_EQ(raisedCount(FLOW::ADVERTISEMENT_OPEN), 0);
    seconds(1.5);
    EXPECT_EQ(player().Diamonds(), 40);

    // Doubled by a video, a second video report during the flights pays
    // nothing more, and the video button stays shut.
    auto* doubled = open(4);
    // open() has set the balances back to zero, so the 80 checked below is this popup's own 2 *
    // 40, without the 40 of the first one.
    doubled->OnClickPlayAd();
    watchVideo();
    doubled->DispatchAdvertisementReward();
    doubled->OnClickPlayAd();
    doubled->CollectDailyReward();
    seconds(1.5);
    EXPECT_EQ(player().Diamonds(), 80);
    EXPECT_EQ(player().DailyRewardDay(), 5);
    // Counts both popups, as the flows are not cleared between them: none from the first and one
    // from the second.
    EXPECT_EQ(raisedCount(FLOW::ADVERTISEMENT_OPEN), 1);
}

TEST_F(ScreenDailyRewardsTest, ADayOutsideTheCyclePaysNothingAndRestartsIt) {
    auto* screen = open(1);
    // The day turns to 0 after the popup has opened on day 1. Paying nothing shows that collecting
    // goes by the saved day, not by the one the popup opened with.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"dailyRewardDay":0})", player()));
    eng::LogCapture log;
    screen->CollectDailyReward();
    seconds(1.5);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(player().Diamonds(), 0);
    EXPECT_EQ(player().DailyRewardDay(), 1);
    EXPECT_TRUE(log.containsPart("outside the cycle"));
}

// The hub's daily button opens the popup at any time: collecting again
// before the next reward was due used to pay again.
TEST_F(ScreenDailyRewardsTest, BeforeTheRewardIsDueItPaysNothing) {
    auto* first = open(2);
    first->CollectDailyReward();
    seconds(1.5);
    EXPECT_EQ(player().Diamonds(), 20);
    world.destroyImmediate(&first->gameObject());
    // Opened without open(), which would empty the reset date and make the reward due again.
    auto* early = openScreen<ScreenDailyRewards>("DailyRewardsScreen");
    ASSERT_TRUE(early && early->collectButton && early->messageText);
    EXPECT_FALSE(early->due());
    EXPECT_FALSE(early->collectButton->interactable());
    // Tries all three ways to a payout. The 20 diamonds of day 2 and the move to day 3 must stay
    // as they were.
    early->CollectDailyReward();
    early->OnClickPlayAd();
    early->DispatchAdvertisementReward();
    seconds(1.5);
    EXPECT_EQ(player().Diamonds(), 20);
    EXPECT_EQ(player().Coins(), 0);
    EXPECT_EQ(player().DailyRewardDay(), 3);
    EXPECT_EQ(raisedCount(FLOW::ADVERTISEMENT_OPEN), 0);
    // The full 24 hours are still left although seconds() has run, so the expected text relies on
    // the test's clock not advancing with the frames.
    EXPECT_EQ(early->messageText->text(), app::I18n::GetStringFormat("daily_next_in", "24:00:00"));
    ASSERT_TRUE(early->closeButton);
    EXPECT_TRUE(early->closeButton->activeSelf());
    early->OnClickClose();
    // One close came from the first popup's payout, the other from this click.
    EXPECT_EQ(raisedCount(FLOW::DAILY_REWARD_CLOSE), 2);
}

TEST_F(ScreenDailyRewardsTest, ADueRewardIsCollectedNotClosed) {
    auto* screen = open(1);
    ASSERT_TRUE(screen && screen->closeButton);
    EXPECT_FALSE(screen->closeButton->activeSelf());
    // While the reward is due, the close button is hidden and the handler itself also refuses, so
    // the back key cannot skip the reward.
    screen->OnClickClose();  // the back key
    EXPECT_EQ(raisedCount(FLOW::DAILY_REWARD_CLOSE), 0);
}

TEST_F(ScreenDailyRewardsTest, APopupGoneWhileCoinsFlyStillPays) {
    auto* screen = open(3);
    screen->CollectDailyReward();
    seconds(0.3);
    // At 0.3 seconds no coin has landed yet. Destroying the popup has to settle the payout on the
    // spot, as no frame runs before the checks.
    world.destroyImmediate(&screen->gameObject());
    EXPECT_EQ(player().Coins(), 30);
    EXPECT_EQ(player().DailyRewardDay(), 4);
}

}  // namespace
