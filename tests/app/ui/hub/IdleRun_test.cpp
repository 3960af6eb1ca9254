/*
 * Checks the arithmetic and state behind the idle run without a hub screen. A stored end date, the
 * run's length and the current time give a state and the milliseconds left, and those milliseconds
 * price an early finish. IdleHarvest then guards the payout, so that it is paid once for each
 * flight of coins.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/data/DateText.h"
#include "app/ui/hub/IdleRun.h"

namespace {

using app::DateTime;
using app::IDLE_GAME_STATE;
using app::IdleRun;

// A fixed time, so that the readings do not depend on the machine's clock.
const DateTime kNow = DateTime::utc(2025, 3, 1, 12, 0, 0);

TEST(IdleRun, ReadingsOfARunAgainstTheClock) {
    struct Case {
        const char* what;
        double endFromNowSeconds;  // NaN-free; ignored when noRun
        bool noRun;
        double runMinutes;
        IDLE_GAME_STATE state;
        double left;
    };
    // Three minutes are 180'000 ms. With the clock set back, the end lies 3780 s ahead, and the
    // reading is cut to those 180'000.
    const Case cases[] = {
        {"no run", 0, true, 3, IDLE_GAME_STATE::SEASONING, 0},
        {"half way", 90, false, 3, IDLE_GAME_STATE::TIMER, 90'000},
        {"just begun", 180, false, 3, IDLE_GAME_STATE::TIMER, 180'000},
        {"end reached", 0, false, 3, IDLE_GAME_STATE::COLLECT, 0},
        {"long over", -3600, false, 3, IDLE_GAME_STATE::COLLECT, 0},
        // The clock set back an hour before the run began: still running,
        // for no more than one run's length.
        {"clock set back", 3600 + 180, false, 3, IDLE_GAME_STATE::TIMER, 180'000},
    };
    for (const Case& c : cases) {
        const std::string stored =
            c.noRun ? std::string()
                    : app::DateText::formatGeneral(kNow.addSeconds(c.endFromNowSeconds));
        const app::IdleRunReading r = IdleRun::read(stored, c.runMinutes, kNow);
        EXPECT_EQ(r.state, c.state) << c.what;
        EXPECT_DOUBLE_EQ(r.millisecondsLeft, c.left) << c.what;
    }
}

// Text that cannot be parsed leads to COLLECT, so a damaged save does not leave the sign stuck on
// a timer.
TEST(IdleRun, AnUnreadableEndCountsAsFinished) {
    const app::IdleRunReading r = IdleRun::read(std::string("not a date"), 1, kNow);
    EXPECT_EQ(r.state, IDLE_GAME_STATE::COLLECT);
}

TEST(IdleRun, FinishNowPrices) {
    struct Case {
        double secondsLeft;
        double runMinutes;
        int payout;
        float ratio;
        int diamonds;
    };
    const Case cases[] = {
        {90, 3, 20, 0.1f, 1},   // 0.5 rounds up
        {179, 3, 20, 0.1f, 2},  // 1.99 rounds up
        {180, 3, 20, 0.1f, 2},  // the whole run
        {1, 60, 10, 0.1f, 1},   // any time left costs one
        {0, 3, 20, 0.1f, 0},    // over: nothing to pay
        {-30, 3, 20, 0.1f, 0},  // past its end: never a credit
        {90, 3, 20, -0.5f, 0},  // a negative remote ratio: never a credit
        {90, 0, 20, 0.1f, 0},   // no length
        {3600, 60, 1000, 0.25f, 250},
    };
    // The table is in seconds, but finishNowPrice takes milliseconds.
    for (const Case& c : cases)
        EXPECT_EQ(IdleRun::finishNowPrice(c.secondsLeft * 1000, c.runMinutes, c.payout, c.ratio),
                  c.diamonds)
            << c.secondsLeft << " s of " << c.runMinutes << " min, payout " << c.payout;
}

// start is refused until finish, even after land has handed out the amount. So land pays on the
// first coin, and finish, on the last, opens the way for another harvest.
TEST(IdleHarvest, PaysOnceWhileItsCoinsFly) {
    app::IdleHarvest harvest;
    ASSERT_TRUE(harvest.start(20));
    EXPECT_FALSE(harvest.start(20)) << "a second harvest during the flight";
    EXPECT_EQ(harvest.land(), 20);
    EXPECT_EQ(harvest.land(), 0) << "the later coins pay nothing";
    EXPECT_FALSE(harvest.start(20)) << "still flying";
    harvest.finish();
    EXPECT_FALSE(harvest.inFlight());
    EXPECT_EQ(harvest.land(), 0);
    EXPECT_TRUE(harvest.start(5));
    EXPECT_EQ(harvest.land(), 5);
}

TEST(IdleRun, PayoutText) {
    EXPECT_EQ(IdleRun::payoutText(20), "+20");
}

}  // namespace
