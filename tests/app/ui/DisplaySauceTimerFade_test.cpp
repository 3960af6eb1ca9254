#include <gtest/gtest.h>

#include "app/ui/DisplaySauceTimer.h"
#include "app/ui/SauceTimerFixture.h"

namespace {

class DisplaySauceTimerFadeTest : public test::SauceTimerFixture {
protected:
    // Below the maximum with a refill 100 s away: the countdown runs.
    app::DisplaySauceTimer* counting() {
        player().setSauce(20);
        player().setSauceRefillDate(dateText(now.addSeconds(100)));
        app::DisplaySauceTimer* widget = makeWidget();
        frames(1);
        return widget;
    }
    void openWindow(double hoursLeft) {
        player().setSauce(20);
        player().setUnlimitedSauceInitialHours(48);
        player().setUnlimitedSauceEndDate(dateText(now.addHours(hoursLeft)));
        player().setHasUnlimitedSauce(true);
    }
};

// Points of the 6-second cycle, from the widget's first frame: plateaus
// (tolerance 0.05) and fades half way (0.5 +- 0.35).
struct Sample {
    double at;
    float timer;
    float shown;
    float tolerance;
};
constexpr Sample kCycle[] = {
    {1.5, 0, 0.5f, 0.35f},  // countdown out, number coming in
    {2.5, 0, 1, 0.05f},     // number held
    {4.6, 0.5f, 0, 0.35f},  // number out, countdown coming back
    {5.8, 1, 0, 0.05f},     // countdown held
    {7.6, 0, 0.5f, 0.35f},  // and round again
};

TEST_F(DisplaySauceTimerFadeTest, CountdownAndNumberTakeTurnsEverySixSeconds) {
    app::DisplaySauceTimer* widget = counting();
    EXPECT_TRUE(widget->alternating());
    EXPECT_FLOAT_EQ(countText->alpha(), 0);  // hidden at once
    double elapsed = 0;
    for (const Sample& s : kCycle) {
        runFor(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(timerText->alpha(), s.timer, s.tolerance) << "at " << s.at;
        EXPECT_NEAR(countText->alpha(), s.shown, s.tolerance) << "at " << s.at;
    }
    EXPECT_TRUE(widget->countdownReady());
}

TEST_F(DisplaySauceTimerFadeTest, FullSauceShowsTheNumberAndStops) {
    player().setSauce(75);
    app::DisplaySauceTimer* widget = makeWidget();
    frames(1);
    EXPECT_FLOAT_EQ(timerText->alpha(), 0);
    runFor(1.2);
    EXPECT_FLOAT_EQ(countText->alpha(), 1);
    EXPECT_FALSE(widget->alternating());
    EXPECT_FALSE(widget->countdownReady());
}

TEST_F(DisplaySauceTimerFadeTest, FadesFinishWhilePausedButTheWaitsDoNot) {
    counting();
    world.setTimeScale(0);
    frames(90);                              // 1.5 s of real time
    EXPECT_FLOAT_EQ(timerText->alpha(), 0);  // the fade ran on
    EXPECT_FLOAT_EQ(countText->alpha(), 0);  // the wait before the number did not
    world.setTimeScale(1);
    runFor(2.2);
    EXPECT_FLOAT_EQ(countText->alpha(), 1);
}

TEST_F(DisplaySauceTimerFadeTest, AWindowOfMoreThanADayShowsTheIconOnly) {
    openWindow(30);
    app::DisplaySauceTimer* widget = makeWidget();
    frames(2);
    EXPECT_FALSE(widget->alternating());
    EXPECT_FALSE(widget->countdownReady());
    EXPECT_FALSE(timerText->gameObject().activeSelf());
    EXPECT_FALSE(countText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon->alpha(), 1);
}

TEST_F(DisplaySauceTimerFadeTest, AWindowUnderADayAlternatesTheIconWithItsCountdown) {
    openWindow(23);
    app::DisplaySauceTimer* widget = makeWidget();
    frames(2);
    EXPECT_TRUE(widget->alternating());
    EXPECT_TRUE(widget->countdownReady());
    EXPECT_EQ(timerText->text(), "22:59:59");
    runFor(2.5);
    EXPECT_FLOAT_EQ(icon->alpha(), 1);
    EXPECT_FLOAT_EQ(timerText->alpha(), 0);
    runFor(2.1);  // 4.6 s in
    EXPECT_FLOAT_EQ(icon->alpha(), 0);
    EXPECT_FLOAT_EQ(countText->alpha(), 0);  // the number stays hidden all along
}

}  // namespace
