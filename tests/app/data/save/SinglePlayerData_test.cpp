/*
 * Tests the campaign record, whose dirty state follows its cities: it is dirty when a city is, and
 * clearing it clears them. GetCityData makes a city on first use and later returns the same one by
 * reference, so a change to a city shows in the campaign. City setters mark the city, while making
 * a city or filling its nodes does not.
 */
#include "app/data/save/SinglePlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json/record.h"

namespace {

TEST(SinglePlayerData, IsDirtyExactlyWhileACityIs) {
    app::SinglePlayerData campaign;
    EXPECT_FALSE(campaign.IsDirty());  // a new record is not written
    campaign.GetCityData(0);
    campaign.GetCityData(3);
    EXPECT_FALSE(campaign.IsDirty());  // making cities marks nothing
    // This works only because GetCityData returns the stored city; a mark set on a copy would be
    // lost.
    campaign.GetCityData(3).setIsDirty(true);
    EXPECT_TRUE(campaign.IsDirty());
    campaign.setIsDirty(false);
    EXPECT_FALSE(campaign.GetCityData(3).IsDirty());
    EXPECT_FALSE(campaign.IsDirty());
}

TEST(SinglePlayerData, NewCitiesStartEmpty) {
    app::SinglePlayerData campaign;
    app::SinglePlayerCitySaveData& city = campaign.GetCityData(4);
    EXPECT_EQ(city.ID(), 4);
    EXPECT_TRUE(city.ZoneNodes().empty());
    EXPECT_EQ(city.TotalGamesPlayed(), 0);
    EXPECT_FALSE(city.Unlocked());
}

TEST(SinglePlayerData, EachSetterMarksTheWholeRecordUntilTheSaveClearsIt) {
    // Each setter gets a campaign of its own, so one that failed to mark could not hide behind
    // another. The values differ from those of a new city.
    const std::function<void(app::SinglePlayerCitySaveData&)> setters[] = {
        [](app::SinglePlayerCitySaveData& c) { c.setTotalGamesPlayed(2); },
        [](app::SinglePlayerCitySaveData& c) { c.setRewardTier(1); },
        [](app::SinglePlayerCitySaveData& c) { c.setUnlocked(true); },
    };
    for (const auto& set : setters) {
        app::SinglePlayerData campaign;
        campaign.GetCityData(1);
        set(campaign.GetCityData(2));
        EXPECT_TRUE(campaign.IsDirty());
        campaign.setIsDirty(false);  // what a save does after writing
        EXPECT_FALSE(campaign.GetCityData(1).IsDirty());
        EXPECT_FALSE(campaign.GetCityData(2).IsDirty());
    }
}

TEST(SinglePlayerData, UnlockRaisesItsEventAndLeavesTheNewMark) {
    app::SinglePlayerCitySaveData city(5);
    // Start values that the expected event cannot produce, so an event that never came would be
    // noticed.
    int seenId = -1;
    bool seenUnlocked = false;
    auto handler = app::SinglePlayerCitySaveData::OnUnlockedUpdated.subscribe([&](int id, bool on) {
        seenId = id;
        seenUnlocked = on;
    });
    city.setUnlocked(true);
    handler.reset();
    EXPECT_EQ(seenId, 5);
    EXPECT_TRUE(seenUnlocked);
    EXPECT_TRUE(city.Unlocked());
    // Unlocking a city does not mark it as new, whereas setUnlocked on a recipe or a truck does.
    EXPECT_FALSE(city.NewlyUnlocked());
}

TEST(SinglePlayerData, PopulateZoneNodesOnlyFillsAnEmptyCity) {
    app::SinglePlayerCitySaveData city(0);
    // Each number becomes the FollowerValue of one node, in order, so node 2 gets 30.
    city.PopulateZoneNodes({10, 20, 30});
    ASSERT_EQ(city.ZoneNodes().size(), 3u);
    EXPECT_EQ(city.ZoneNodes()[2].FollowerValue, 30);
    EXPECT_FALSE(city.ZoneNodes()[2].IsCleared);
    // Stands for progress that a second fill would wipe out if it replaced the nodes.
    city.ZoneNodes()[0].NumStars = 3;
    city.PopulateZoneNodes({1});
    ASSERT_EQ(city.ZoneNodes().size(), 3u);
    EXPECT_EQ(city.ZoneNodes()[0].NumStars, 3);
    // Neither the fill nor the direct write to NumStars marks the city, so a change made straight
    // on a node needs its own setIsDirty to count as unsaved.
    EXPECT_FALSE(city.IsDirty());
}

TEST(SinglePlayerData, JsonUsesTheSavedFieldNames) {
    app::SinglePlayerData campaign;
    app::SinglePlayerCitySaveData& city = campaign.GetCityData(7);
    city.PopulateZoneNodes({4});
    city.setTotalGamesPlayed(9);
    const std::string json = eng::toJson(campaign);
    // The names are looked up in the text because a renamed field would still pass the round trip
    // below while files already saved could no longer be read.
    for (const char* name :
         {"\"cityDatas\"", "\"m_keys\"", "\"m_values\"", "\"zoneNodes\"", "\"IsCleared\"",
          "\"UnlockNextNode\"", "\"NumStars\"", "\"CoinRequirementToStart\"", "\"FollowerValue\":4",
          "\"totalGamesPlayed\":9", "\"rewardTier\":0", "\"newlyUnlocked\""})
        EXPECT_NE(json.find(name), std::string::npos) << name;
    app::SinglePlayerData back;
    ASSERT_TRUE(eng::fromJsonOverwrite(json, back));
    // GetCityData would make an empty city if 7 were absent, so the 9 is what proves that the city
    // came from the JSON.
    EXPECT_EQ(back.GetCityData(7).TotalGamesPlayed(), 9);
    EXPECT_EQ(back.GetCityData(7).ZoneNodes().size(), 1u);
}

}  // namespace
