/*
 * Covers a static key-value store with a separate map for each kind of value: float, int, bool,
 * text and object. The type of the argument to set picks the map and the getter's name picks where
 * to read, so one key can hold several values at once. Each write stores first and then passes the
 * key to a single announcer, which can therefore read the new value back.
 */
#include "pw/cloud/Cloud.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using pw::Cloud;

enum class Currency { Coins, Diamonds };

class CloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cloud::resetForTests();
        // The lambda holds this fixture, while the announcer lives in static state. The reset in
        // TearDown drops it before the fixture is destroyed; otherwise a later write would call
        // into a dead object.
        Cloud::setAnnouncer([this](const std::string& key) { announced.push_back(key); });
    }
    void TearDown() override { Cloud::resetForTests(); }
    std::vector<std::string> announced;
};

TEST_F(CloudTest, AbsentKeysReadAsNeutralValues) {
    EXPECT_EQ(Cloud::getFloat("nothing"), 0.0f);
    EXPECT_EQ(Cloud::getInt("nothing"), 0);
    EXPECT_FALSE(Cloud::getBool("nothing"));
    EXPECT_EQ(Cloud::getString("nothing"), "");
    EXPECT_FALSE(Cloud::getObject("nothing").has_value());
    EXPECT_EQ(Cloud::getObject<Currency>("nothing"), std::nullopt);
    EXPECT_TRUE(announced.empty());
}

TEST_F(CloudTest, EachTypeHasItsOwnMap) {
    Cloud::set("k", 2.5f);
    // The float stored under the same key is neither converted nor seen by the int getter.
    EXPECT_EQ(Cloud::getInt("k"), 0);
    Cloud::set("k", 7);
    Cloud::set("k", true);
    Cloud::set("k", "text");
    Cloud::set("k", Currency::Diamonds);
    EXPECT_EQ(Cloud::getFloat("k"), 2.5f);
    EXPECT_EQ(Cloud::getInt("k"), 7);
    EXPECT_TRUE(Cloud::getBool("k"));
    EXPECT_EQ(Cloud::getString("k"), "text");
    EXPECT_EQ(Cloud::getObject<Currency>("k"), Currency::Diamonds);
    // Five writes give five announcements of the same key; the reads add none.
    EXPECT_EQ(announced, std::vector<std::string>(5, "k"));
}

TEST_F(CloudTest, SetReturnsTheStoredValueAndAnnouncesAfterStoring) {
    std::vector<int> seenByListener;
    Cloud::setAnnouncer(
        [&](const std::string& key) { seenByListener.push_back(Cloud::getInt(key)); });
    EXPECT_EQ(Cloud::set("coins", 40), 40);
    EXPECT_EQ(Cloud::set("name", std::string("chef")), "chef");
    // The listener reads an int for both keys: 40 for "coins", and the neutral 0 for "name", which
    // was stored as text.
    EXPECT_EQ(seenByListener, (std::vector<int>{40, 0}));
}

TEST_F(CloudTest, SameValueTwiceAnnouncesTwice) {
    Cloud::set("int_world_id", -1);
    Cloud::set("int_world_id", -1);
    // Writes are not compared with the old value, so listeners must cope with repeated
    // announcements.
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(CloudTest, ModifyAndToggleStartFromNeutralAndAnnounceOnce) {
    EXPECT_EQ(Cloud::modify("int_remaining_coins_needed", 5), 5);
    EXPECT_EQ(Cloud::getInt("int_remaining_coins_needed"), 5);
    EXPECT_EQ(announced, std::vector<std::string>{"int_remaining_coins_needed"});
    // The change is added to the stored value: 5 - 8 = -3, with no floor at zero.
    EXPECT_EQ(Cloud::modify("int_remaining_coins_needed", -8), -3);
    EXPECT_EQ(Cloud::modify("ratio", 0.5f), 0.5f);
    EXPECT_EQ(Cloud::modify("ratio", 0.25f), 0.75f);
    announced.clear();
    EXPECT_TRUE(Cloud::toggle("bool_always_enable_recipes"));
    EXPECT_FALSE(Cloud::toggle("bool_always_enable_recipes"));
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(CloudTest, NullTextLandsInTheTextMapAndLeavesTheObject) {
    Cloud::set("currency_type", Currency::Coins);
    // A null pointer counts as text and is stored as an empty string. It does not clear the object
    // under this key, so it cannot be used to remove one.
    Cloud::set("currency_type", nullptr);
    EXPECT_EQ(Cloud::getString("currency_type"), "");
    EXPECT_EQ(Cloud::getObject<Currency>("currency_type"), Currency::Coins);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(CloudTest, TextLiteralIsTextNotAFlag) {
    // In C++ a literal converts to bool more readily than to std::string, so without handling of
    // its own this would be stored as true.
    Cloud::set("label", "yes");
    EXPECT_FALSE(Cloud::getBool("label"));
    EXPECT_EQ(Cloud::getString("label"), "yes");
}

TEST_F(CloudTest, ObjectOfAnotherTypeIsATypeError) {
    // The any holds an int. Asking for a Currency throws instead of giving nullopt, which is kept
    // for absent keys.
    Cloud::set("ad_reward_type", std::any(3));
    EXPECT_THROW(Cloud::getObject<Currency>("ad_reward_type"), std::bad_any_cast);
    EXPECT_EQ(std::any_cast<int>(Cloud::getObject("ad_reward_type")), 3);
}

TEST_F(CloudTest, WritesWithoutAnAnnouncerStillStore) {
    Cloud::setAnnouncer(nullptr);
    Cloud::set("quiet", 1);
    EXPECT_EQ(Cloud::getInt("quiet"), 1);
}

}  // namespace
