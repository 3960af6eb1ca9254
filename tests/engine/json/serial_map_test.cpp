/*
 * Checks a map that remembers insertion order. Overwriting a value keeps the key's place, while
 * erasing and adding it again moves it to the end. Lookups differ in how they treat a missing key,
 * and equality takes order into account.
 */
#include "engine/json/serial_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Map = eng::SerialMap<std::string, int>;

std::vector<std::string> keys(const Map& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m)
        out.push_back(k);
    return out;
}

TEST(SerialMap, KeepsInsertionOrderThroughChanges) {
    Map m;
    EXPECT_TRUE(m.insert("c", 1));
    EXPECT_TRUE(m.insert("a", 2));
    m["b"] = 3;
    EXPECT_FALSE(m.insert("c", 9));  // existing keys keep value and place
    m.insertOrAssign("a", 5);
    EXPECT_EQ(keys(m), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(m.at("c"), 1);
    EXPECT_EQ(m.at("a"), 5);

    EXPECT_TRUE(m.erase("c"));
    EXPECT_FALSE(m.erase("c"));
    m["c"] = 4;  // comes back at the end
    EXPECT_EQ(keys(m), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m.size(), 3u);
}

TEST(SerialMap, LookupsOfMissingKeys) {
    Map m{{"x", 1}};
    EXPECT_EQ(m.find("y"), m.end());
    EXPECT_EQ(m.get("y"), nullptr);
    EXPECT_FALSE(m.contains("y"));
    EXPECT_THROW(m.at("y"), std::out_of_range);
    // This comes after the other lookups because it changes the map; they must run while y is
    // still missing.
    EXPECT_EQ(m["y"], 0);  // operator[] adds a default
    EXPECT_TRUE(m.contains("y"));
}

TEST(SerialMap, EraseByIteratorWhileWalking) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    for (auto it = m.begin(); it != m.end();)
        it = it->second % 2 == 0 ? m.erase(it) : ++it;
    EXPECT_EQ(keys(m), (std::vector<std::string>{"a", "c"}));
}

TEST(SerialMap, EqualityFollowsOrder) {
    // The same pairs in another order compare unequal.
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
}

}  // namespace
