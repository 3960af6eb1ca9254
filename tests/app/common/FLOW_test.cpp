/*
 * Checks that flowName gives every value from 0 to kFlowCount - 1 a name of its own, and a value
 * outside that range its number as text.
 */
#include "app/common/FLOW.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using app::FLOW;

TEST(FlowNameTest, NamesAsWrittenAndNumbersOutsideTheEnumeration) {
    // 121 is the last named value, so 122 and -1 test just past both ends.
    const struct {
        std::int32_t value;
        const char* name;
    } cases[] = {
        {0, "LOGOS_OPEN"},
        {2, "MAIN_HUB_OPEN"},
        {76, "PROMPT_INCORRECT_TRUCK_CLOSE"},  // the closing value comes first
        {77, "PROMPT_INCORRECT_TRUCK_OPEN"},
        {121, "RUDEVEZOZ_QUESTION_CLOSE"},
        {122, "122"},
        {-1, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::flowName(static_cast<FLOW>(c.value)), c.name) << c.value;
}

TEST(FlowNameTest, EveryValueHasItsOwnName) {
    std::set<std::string> names;
    for (int v = 0; v < app::kFlowCount; ++v) {
        const std::string name = app::flowName(static_cast<FLOW>(v));
        // A leading digit would mean the number was returned for lack of a name.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name[0]))) << v;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(app::kFlowCount));
}

}  // namespace
