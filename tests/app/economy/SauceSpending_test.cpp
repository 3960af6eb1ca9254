// Sauce as the economy moves it: a match or a rematch spends it, rewards
// and the diamond refill add to it, and the refill clock starts only when
// the sauce first drops below the maximum.
#include <gtest/gtest.h>

#include "app/ui/DisplayFixture.h"

namespace {

using SauceSpendingTest = test::DisplayFixture;

TEST_F(SauceSpendingTest, SpendingFromFullStartsTheRefillClockAndNothingElseMovesIt) {
    struct Case {
        int from;
        int to;
        int sauce;
        bool clockStarts;
    };
    const Case cases[] = {
        {75, 72, 72, true},   // a match from full
        {75, 73, 73, true},   // a rematch (half the match price)
        {50, 47, 47, false},  // already refilling: the due date stays
        {75, 90, 90, false},  // a reward beyond the maximum
        {72, 75, 75, false},  // the diamond refill
        {10, -5, 0, false},   // never below 0
    };
    for (const Case& c : cases) {
        player().setSauce(c.from);
        player().setSauceRefillDate("");
        player().setSauce(c.to);
        EXPECT_EQ(player().Sauce(), c.sauce) << c.from << " to " << c.to;
        EXPECT_EQ(player().SauceRefillDate(), c.clockStarts ? dateText(now.addMinutes(2)) : "")
            << c.from << " to " << c.to;
    }
}

}  // namespace
