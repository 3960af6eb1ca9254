/*
 * Checks RemoteSettingsData as a stored record, with no settings service involved: its defaults,
 * its JSON, the fitting of its arrays and the fallbacks of its getters. Most tests load a JSON
 * fragment over a new record, then call Validate or CalculateArraySizeKingdoms, or go straight to
 * the getters. The fixture also listens to the static display event, which the last test uses to
 * see what the setters announce.
 */
#include "app/data/RemoteSettingsData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace {

using app::RemoteSettingsData;

class RemoteSettingsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::ConstantsEvent::resetForTests();
        // The handler captures this fixture while the event is static, so it must not stay
        // registered after the test; hence the reset in TearDown.
        app::ConstantsEvent::eventUpdateDisplay.add(
            [this](const std::string& key) { shown.push_back(key); });
    }
    void TearDown() override { app::ConstantsEvent::resetForTests(); }

    // Fields absent from the JSON keep a new record's defaults. ASSERT_TRUE cannot be used in a
    // function that returns a value, so a parse failure is reported but the test runs on.
    static RemoteSettingsData loaded(const char* json) {
        RemoteSettingsData record;
        EXPECT_TRUE(eng::fromJsonOverwrite(json, record));
        return record;
    }

    std::vector<std::string> shown;
};

TEST_F(RemoteSettingsDataTest, ANewRecordHoldsTheFreshInstallDefaults) {
    RemoteSettingsData record;
    EXPECT_EQ(record.Key(), "remote-settings-data");
    EXPECT_EQ(record.FileName(), "RemoteSettingsData");
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(record.NumWorldsEnabled(), 7);
    EXPECT_EQ(record.NumCitiesEnabled(), 15);
    EXPECT_EQ(record.RecipeLevelsPerTier(), 1);
    EXPECT_EQ(record.TruckLevelsPerTier(), 3);
    EXPECT_EQ(record.MaxRecipeLevel(), 3);
    EXPECT_EQ(record.MaxTruckLevel(), 7);
    // Indexed by day number, 1 to 7, so there are eight entries and entry 0 belongs to no day.
    EXPECT_EQ(record.DailyRewardValues(), std::vector<int>(8, 0));
    EXPECT_EQ(record.WorldWinThresholds(), std::vector<int>(7, 0));
    EXPECT_EQ(record.WorldRewardsScaleFactors(), std::vector<float>(7, 1.0f));
    EXPECT_EQ(record.WorldAIMinSkillLevels(), std::vector<float>(7, 1.0f));
    // Sized by the 15 cities, while the world arrays above have one entry for each of the 7
    // worlds.
    EXPECT_EQ(record.KingdomProgressionScaleFactors(), std::vector<float>(15, 1.0f));
    // With the factor at 1, the scaled cost equals the base cost of 3.
    EXPECT_EQ(record.MatchSauceCostIn(0), 3);
}

TEST_F(RemoteSettingsDataTest, StoredFieldsUseTheirFieldNamesInDeclarationOrder) {
    const std::string json = eng::toJson(RemoteSettingsData{});
    const char* inOrder[] = {"\"saveTimestamp\"",
                             "\"androidAppUpdatePassive\":\"1.0.2\"",
                             "\"matchSauceCost\":3",
                             "\"dailyRewardValues\"",
                             "\"worldProgressionScaleFactors\"",
                             "\"remoteGameplayData\":{\"seasoningTileSpawnPercentageIncrement\":1,",
                             "\"gameplayTimoutLimit\":3",
                             "\"worldAIMinSkillLevels\"",
                             "\"expBaseAmount\":10"};
    // Each search starts at the previous match, so a part that occurs only earlier is not found.
    // This checks the order while allowing other fields in between.
    std::size_t at = 0;
    for (const char* part : inOrder) {
        const std::size_t found = json.find(part, at);
        // Stops at the first miss, since searching on from npos would make the later parts fail
        // too.
        ASSERT_NE(found, std::string::npos) << part << " after " << at << " in " << json;
        at = found;
    }
    EXPECT_EQ(json.find("isDirty"), std::string::npos);
}

TEST_F(RemoteSettingsDataTest, StoredValuesWinOverDefaults) {
    RemoteSettingsData record = loaded(R"({"maxSauce":90,"coinToDiamondRatio":0.25})");
    EXPECT_EQ(record.MaxSauce(), 90);
    EXPECT_FLOAT_EQ(record.CoinToDiamondRatio(), 0.25f);
    EXPECT_EQ(record.StarsPerWin(), 2);
}

// The three stored entries stay and the table is padded to eight with 1, not with the 0 of a new
// record. The two level settings are fixed: 99 and 5 give way to 7 and 1.
TEST_F(RemoteSettingsDataTest, ValidateFitsTheDailyTableAndFixedValues) {
    RemoteSettingsData record =
        loaded(R"({"dailyRewardValues":[0,7,9],"maxTruckLevel":99,"recipeLevelsPerTier":5})");
    record.Validate();
    EXPECT_EQ(record.DailyRewardValues(), (std::vector<int>{0, 7, 9, 1, 1, 1, 1, 1}));
    EXPECT_EQ(record.MaxTruckLevel(), 7);
    EXPECT_EQ(record.RecipeLevelsPerTier(), 1);
}

// With 3 worlds, five thresholds lose their last two and a single reward factor gains two 1s. The
// progression array follows the city count, so its three entries become two.
TEST_F(RemoteSettingsDataTest, ArraysAreFittedToTheEnabledCounts) {
    RemoteSettingsData record =
        loaded(R"({"numWorldsEnabled":3,"numCitiesEnabled":2,"worldWinThresholds":[5,6,7,8,9],)"
               R"("worldRewardsScaleFactors":[2],"worldProgressionScaleFactors":[3,3,3],)"
               R"("worldAIMinSkillLevels":[4]})");
    record.CalculateArraySizeKingdoms();
    EXPECT_EQ(record.WorldWinThresholds(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(record.WorldRewardsScaleFactors(), (std::vector<float>{2, 1, 1}));
    EXPECT_EQ(record.KingdomProgressionScaleFactors(), (std::vector<float>{3, 3}));
    EXPECT_EQ(record.WorldAIMinSkillLevels(), std::vector<float>{4});  // not fitted
}

// A stored count cannot size an array unchecked: -2 would turn into a huge unsigned size, and two
// billion floats would need about 8 GB.
TEST_F(RemoteSettingsDataTest, CorruptCountsFitToTheDefaultCounts) {
    RemoteSettingsData record = loaded(R"({"numWorldsEnabled":-2,"numCitiesEnabled":2000000000})");
    eng::LogCapture log;
    record.CalculateArraySizeKingdoms();
    EXPECT_EQ(record.WorldWinThresholds().size(), 7u);
    EXPECT_EQ(record.KingdomProgressionScaleFactors().size(), 15u);
    EXPECT_TRUE(log.contains("Remote settings: NumWorldsEnabled -2 is out of range; using 7"));
}

// Tries the first index past the end of several arrays, as well as -1 and indexes far outside.
TEST_F(RemoteSettingsDataTest, LookupsOutsideTheirArraysGiveTheEntryDefault) {
    RemoteSettingsData record;
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(record.KingdomProgressionScaleFactor(15), 1.0f);
    EXPECT_FLOAT_EQ(record.KingdomProgressionScaleFactor(-1), 1.0f);
    EXPECT_FLOAT_EQ(record.WorldRewardsScaleFactor(7), 1.0f);
    EXPECT_FLOAT_EQ(record.WorldAIMinSkillLevel(99), 1.0f);
    EXPECT_EQ(record.WorldWinThreshold(7), 0);
    EXPECT_EQ(record.DailyRewardValue(8), 0);
    // The missing factor counts as 1, so the cost stays 3 x 1.
    EXPECT_EQ(record.MatchSauceCostIn(40), 3);
    // One warning for each of the seven lookups above.
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_TRUE(log.contains(
        "Remote settings: KingdomProgressionScaleFactors has no entry 15 (15 entries); using the "
        "default"));
}

// Neither Validate nor an update runs after loading, so the getters themselves must replace the
// bad values.
TEST_F(RemoteSettingsDataTest, StoredZeroDivisorsReadAsTheirDefaults) {
    RemoteSettingsData record =
        loaded(R"({"numWinsToEarnDiamonds":0,"sauceRechargeTime":0,"gameplayTileDropVelocity":-1,)"
               R"("recipeLevelsPerTier":0,"truckLevelsPerTier":0})");
    EXPECT_EQ(record.NumWinsToEarnDiamonds(), 3);
    EXPECT_EQ(record.SauceRechargeTime(), 2);
    EXPECT_FLOAT_EQ(record.GameplayTileDropVelocity(), 575.0f);
    EXPECT_EQ(record.RecipeLevelsPerTier(), 1);
    EXPECT_EQ(record.TruckLevelsPerTier(), 3);
}

TEST_F(RemoteSettingsDataTest, SauceSettersAnnounceThenMarkDirty) {
    RemoteSettingsData record;
    // A new record is already dirty, so the flag is cleared before each setter to show that the
    // setter raises it.
    record.setIsDirty(false);
    record.setMatchSauceCost(4);
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(record.BaseMatchSauceCost(), 4);
    record.setIsDirty(false);
    record.setRematchSauceCostFactor(0.75f);
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(shown, (std::vector<std::string>{"SauceCost", "RematchSauceCostFactor"}));
    record.setIsDirty(false);
    record.setIOSAppUpdateStrict("9.9.9");
    EXPECT_TRUE(record.IsDirty());
    // The version setter marks the record dirty but announces nothing, so the list still holds the
    // two sauce keys.
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
