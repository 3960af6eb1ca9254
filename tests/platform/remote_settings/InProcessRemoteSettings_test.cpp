/*
 * Covers the in-process remote settings: typed reads with a default, and the ways new values
 * arrive. Values set directly are readable at once and raise no event, while published values stay
 * apart until a fetch delivers them. The fetch mode decides whether that happens at once, on
 * completion or not at all. The fixture counts update events, so each test can also tell when none
 * was raised.
 */
#include "platform/remote_settings/InProcessRemoteSettings.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using platform::InProcessRemoteSettings;
using FetchMode = InProcessRemoteSettings::FetchMode;

class InProcessRemoteSettingsTest : public ::testing::Test {
protected:
    // The listener is added before each test body, so the count covers the whole test.
    void SetUp() override {
        settings.updated().add([this] { ++updates; });
    }
    InProcessRemoteSettings settings;
    int updates = 0;
};

TEST_F(InProcessRemoteSettingsTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_EQ(settings.getString("APP", "1.0.2"), "1.0.2");
    EXPECT_EQ(settings.getInt("N", 7), 7);
    EXPECT_FLOAT_EQ(settings.getFloat("F", 0.5f), 0.5f);
    EXPECT_TRUE(settings.getBool("B", true));
    // Reading a key with a default does not store that default.
    EXPECT_FALSE(settings.hasKey("N"));
}

TEST_F(InProcessRemoteSettingsTest, HeldValuesAnswerByTypeWithoutAnEvent) {
    settings.set("S", std::string("2.0"));
    settings.set("I", 42);
    settings.set("F", 1.5f);
    settings.set("B", true);
    EXPECT_EQ(settings.getString("S", ""), "2.0");
    EXPECT_EQ(settings.getInt("I", 0), 42);
    EXPECT_FLOAT_EQ(settings.getFloat("F", 0), 1.5f);
    EXPECT_TRUE(settings.getBool("B", false));
    EXPECT_EQ(updates, 0);
}

TEST_F(InProcessRemoteSettingsTest, NumbersCrossOverOnlyWhenExact) {
    settings.set("I", 3);
    settings.set("Whole", 4.0f);
    settings.set("Half", 4.5f);
    // 3e9 is a whole number but lies above the 32-bit int limit of 2147483647, so it is refused
    // like 4.5.
    settings.set("Huge", 3e9f);
    // Capture starts after the values are set, so the lines it holds come from the reads.
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(settings.getFloat("I", 0), 3.0f);
    EXPECT_EQ(settings.getInt("Whole", 0), 4);
    EXPECT_EQ(settings.getInt("Half", -1), -1);
    EXPECT_EQ(settings.getInt("Huge", -1), -1);
    EXPECT_TRUE(
        log.contains("Remote setting \"Half\" holds a float, read as an int; using the default"));
}

TEST_F(InProcessRemoteSettingsTest, OtherTypeMismatchesWarnAndGiveTheDefault) {
    settings.set("S", std::string("3"));
    settings.set("B", true);
    eng::LogCapture log;
    EXPECT_EQ(settings.getInt("S", 9), 9);
    EXPECT_EQ(settings.getString("B", "x"), "x");
    EXPECT_FALSE(settings.getBool("S", false));
    EXPECT_EQ(log.count("Remote setting \"S\" holds a string, read as an int; using the default"),
              1);
    // Three mismatched reads give three warnings, one for each.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(InProcessRemoteSettingsTest, ForceUpdateRaisesAtOnceWithWhatIsHeld) {
    settings.set("I", 5);
    int seen = 0;
    // Reads the settings from inside the event, which shows that the held values are available to
    // listeners.
    settings.updated().add([&] { seen = settings.getInt("I", 0); });
    settings.forceUpdate();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(settings.count("forceUpdate"), 1);
}

TEST_F(InProcessRemoteSettingsTest, ImmediateFetchReplacesHeldValues) {
    settings.set("Old", 1);
    settings.publish({{"New", 2}});
    settings.fetch();
    EXPECT_EQ(updates, 1);
    // A fetch replaces the whole set instead of merging, so a key absent from the published values
    // is gone.
    EXPECT_FALSE(settings.hasKey("Old"));
    EXPECT_EQ(settings.getInt("New", 0), 2);
}

TEST_F(InProcessRemoteSettingsTest, DelayedFetchArrivesWhenCompleted) {
    settings.setFetchMode(FetchMode::Delayed);
    settings.publish({{"New", 2}});
    settings.fetch();
    EXPECT_TRUE(settings.fetchPending());
    EXPECT_EQ(updates, 0);
    // Until completion the published value stays invisible, even though the fetch has been
    // started.
    EXPECT_FALSE(settings.hasKey("New"));
    EXPECT_TRUE(settings.completeFetch());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings.getInt("New", 0), 2);
    // The pending fetch was used up by the first completion, so a second one reports false and has
    // nothing to deliver.
    EXPECT_FALSE(settings.completeFetch());
}

TEST_F(InProcessRemoteSettingsTest, FailingFetchKeepsValuesAndRaisesNothing) {
    settings.set("Old", 1);
    settings.publish({{"New", 2}});
    settings.setFetchMode(FetchMode::Failing, "timed out");
    eng::LogCapture log;
    settings.fetch();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(settings.getInt("Old", 0), 1);
    EXPECT_FALSE(settings.hasKey("New"));
    EXPECT_TRUE(log.contains("Remote settings fetch failed: timed out"));
    // The failed attempt is still recorded as a call.
    EXPECT_EQ(settings.count("fetch"), 1);
}

}  // namespace
