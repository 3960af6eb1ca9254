/*
 * Checks that a JSON array of objects becomes one text map per object, and that other input gives
 * no value at all.
 */
#include "platform/gameserver/TextMaps.h"

#include <gtest/gtest.h>

namespace {

TEST(TextMapsTest, ReadsTheTextMembersOfEachObjectInOrder) {
    auto maps = platform::readTextMaps(
        R"([{"id":"1","type":"misc","text":"Hi","timestamp":"100","extra":5},{"id":"2"}])");
    ASSERT_TRUE(maps.has_value());
    ASSERT_EQ(maps->size(), 2u);
    EXPECT_EQ((*maps)[0].at("type"), "misc");
    EXPECT_EQ((*maps)[0].count("extra"), 0u);  // not text
    EXPECT_EQ((*maps)[1].at("id"), "2");
    // An empty array is a valid answer with no maps, unlike the empty text below.
    EXPECT_TRUE(platform::readTextMaps("[]")->empty());
}

TEST(TextMapsTest, AnythingButAnArrayOfObjectsIsNone) {
    // One wrong element, as in the fourth text, rejects the whole array.
    for (const char* text : {"", "{}", "[1]", "[{}, \"x\"]", "[{", "null"})
        EXPECT_FALSE(platform::readTextMaps(text).has_value()) << text;
}

}  // namespace
