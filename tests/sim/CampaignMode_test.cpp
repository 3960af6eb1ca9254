// The campaign mode's lists of cities and levels.
#include "sim/CampaignMode.h"

#include <gtest/gtest.h>

namespace {

// Each text goes through sim::ParseNumberList with bounds 0 to 14: commas separate entries and
// ranges include both ends, so "1-2,5" gives 1, 2, 5. For a refused text only the false result is
// checked, not what the output list then holds.
struct ListCase {
    const char* text;
    bool ok;
    std::vector<int> numbers;
};

TEST(CampaignMode, NumberLists) {
    const ListCase cases[] = {
        {"3", true, {3}},
        {"0-3", true, {0, 1, 2, 3}},
        {"1,4,9", true, {1, 4, 9}},
        {"1-2,5", true, {1, 2, 5}},
        {"", false, {}},
        {"3-1", false, {}},
        {"15", false, {}},  // above the maximum
        {"-1", false, {}},
        {"2,", false, {}},
        {"a", false, {}},
    };
    for (const ListCase& c : cases) {
        std::vector<int> out;
        EXPECT_EQ(sim::ParseNumberList(c.text, 0, 14, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.numbers) << c.text;
        }
    }
}

}  // namespace
