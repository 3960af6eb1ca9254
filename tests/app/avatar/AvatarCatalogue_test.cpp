// The parts on offer: a day's pool is the default list and that day's list.
#include "app/avatar/AvatarCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/DateTime.h"

namespace {

using app::AvatarCatalogue;
using Part = AvatarCatalogue::Part;

// Comparing vectors checks the order as well as the contents, so the default parts must come
// before the day's own.
TEST(AvatarCatalogue, ADaysPoolIsTheDefaultListFollowedByThatDays) {
    struct Case {
        Part part;
        bool male;
        int weekday;
        std::vector<int> pool;
    };
    const Case cases[] = {
        {Part::Hair, true, 6, {1, 2, 3, 4, 11, 12, 13}},
        {Part::Pants, false, 6, {8, 9, 10, 17, 18}},
        {Part::Shoes, true, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {Part::Shirt, false, 1, {15, 16, 17, 18, 21, 22, 23}},
        {Part::Hair, false, 7, {1, 2, 15, 16, 3, 4, 5}},  // a week on: Sunday again
    };
    // Prints the weekday on failure to tell which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(AvatarCatalogue::Pool(c.part, c.male, c.weekday), c.pool) << c.weekday;
}

TEST(AvatarCatalogue, TodayIsAWeekdayAndTheTintListsAreTheirOwn) {
    // The two fixed days pin both ends of the range: Sunday is 0 and Saturday is 6.
    EXPECT_EQ(AvatarCatalogue::Weekday(app::DateTime::utc(2024, 3, 10)), 0);  // a Sunday
    EXPECT_EQ(AvatarCatalogue::Weekday(app::DateTime::utc(2026, 12, 26)), 6);
    // Depends on the clock, so just the range can be checked.
    const int today = AvatarCatalogue::Today();
    EXPECT_GE(today, 0);
    EXPECT_LE(today, 6);
    // Shirts and pants are looked up by part id in separate lists, with one id that takes a tint
    // and one that does not for each.
    EXPECT_TRUE(AvatarCatalogue::shirtNeedsColor(2));
    EXPECT_FALSE(AvatarCatalogue::shirtNeedsColor(1));
    EXPECT_TRUE(AvatarCatalogue::pantsNeedColor(18));
    EXPECT_FALSE(AvatarCatalogue::pantsNeedColor(8));
    EXPECT_EQ(AvatarCatalogue::faceCustomizeList(1).size(), 7u);
}

}  // namespace
