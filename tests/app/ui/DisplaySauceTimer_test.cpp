/*
 * Checks what the sauce timer widget writes back to the player record as time passes: refills that
 * fell due, the date of the next one and the closing of an ended unlimited window. Each test sets
 * the player's fields, then builds the widget and runs a few frames so that it acts on them.
 */
#include "app/ui/DisplaySauceTimer.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsEvent.h"
#include "app/ui/SauceTimerFixture.h"
#include "engine/ui/label.h"

namespace {

using app::DateTime;
using DisplaySauceTimerTest = test::SauceTimerFixture;

TEST_F(DisplaySauceTimerTest, MissedPeriodsRefillRoundingHalvesToEven) {
    // The expected values are one sauce for the due refill plus the lateness in 2-minute periods,
    // halves rounded to even: 3 minutes is 1.5 periods, so 2 + 1 gives 13, while 5 minutes is 2.5,
    // also 2 + 1. The last case would reach 78 and stops at 75.
    struct Case {
        double minutesLate;
        int sauce;
        int expected;
    } cases[] = {{10, 10, 16}, {3, 10, 13}, {5, 10, 13}, {0.5, 10, 11}, {10, 72, 75}};
    for (const Case& c : cases) {
        player().setSauce(c.sauce);
        refillDue(c.minutesLate);
        makeWidget();
        frames(2);
        EXPECT_EQ(player().Sauce(), c.expected) << c.minutesLate << " min late";
        EXPECT_EQ(player().SauceRefillDate(), dateText(now.addMinutes(2)));
    }
}

TEST_F(DisplaySauceTimerTest, FullSauceNeitherRefillsNorCounts) {
    player().setSauce(75);
    refillDue(60);
    const std::string due = player().SauceRefillDate();
    app::DisplaySauceTimer* widget = makeWidget();
    frames(3);
    EXPECT_EQ(player().Sauce(), 75);
    EXPECT_EQ(player().SauceRefillDate(), due);
    EXPECT_FALSE(widget->countdownReady());
}

TEST_F(DisplaySauceTimerTest, CountsDownToTheNextRefillAndAppliesIt) {
    player().setSauce(20);
    player().setSauceRefillDate(dateText(now.addSeconds(65)));
    app::DisplaySauceTimer* widget = makeWidget();
    frames(2);
    EXPECT_TRUE(widget->countdownReady());
    EXPECT_EQ(timerText->text(), "01:04");
    EXPECT_EQ(player().Sauce(), 20);
    clock.advanceSeconds(66);
    app::ConstantsEvent::dispatchSetTime();  // focus or another screen announces the time
    frames(2);
    EXPECT_EQ(player().Sauce(), 21);
}

TEST_F(DisplaySauceTimerTest, AnEndedWindowClosesWithoutTouchingSauce) {
    player().setSauce(30);
    player().setHasUnlimitedSauce(true);
    player().setUnlimitedSauceEndDate(dateText(now.addSeconds(-1)));
    makeWidget();
    frames(2);
    EXPECT_FALSE(player().HasUnlimitedSauce());
    EXPECT_EQ(player().UnlimitedSauceEndDate(), "");
    EXPECT_EQ(player().Sauce(), 30);
    EXPECT_EQ(player().SauceRefillDate(), dateText(now.addMinutes(2)));
}

}  // namespace
