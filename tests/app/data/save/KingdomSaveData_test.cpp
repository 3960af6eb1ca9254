/*
 * Exercises kingdom records through the inventory that holds them. Unlocking is worked out on
 * reading: asking whether a kingdom is unlocked looks at the stars of the kingdom before it and,
 * once they suffice, stores the result, marks the inventory dirty and raises an event. The first
 * test therefore clears the dirty flag between setting stars and that read. Truck assignment,
 * idling and the JSON form are checked on single records.
 */
#include "app/data/save/KingdomSaveData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/data/save/CollectionFixture.h"

namespace {

class KingdomSaveDataTest : public test::CollectionFixture {};

TEST_F(KingdomSaveDataTest, TheNextKingdomUnlocksOnceThePreviousHasItsStars) {
    std::vector<std::pair<int, bool>> raised;
    app::KingdomSaveData::OnUnlockedUpdated.add(
        [&](int id, bool unlocked) { raised.emplace_back(id, unlocked); });
    inventory().GetKingdomData(1).setStars(9);
    inventory().setIsDirty(false);
    EXPECT_FALSE(inventory().GetKingdomData(2).Unlocked());
    EXPECT_FALSE(inventory().IsDirty());

    inventory().GetKingdomData(1).setStars(10);
    inventory().setIsDirty(false);
    // This read does the unlocking: 10 stars in kingdom 1 reach the threshold that 9 missed, so
    // the inventory turns dirty without a setter being called in between.
    EXPECT_TRUE(inventory().GetKingdomData(2).Unlocked());
    EXPECT_TRUE(inventory().IsDirty());
    EXPECT_TRUE(inventory().GetKingdomData(2).Unlocked());  // raises nothing more
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_FALSE(inventory().GetKingdomData(2).NewlyUnlocked());  // this kind leaves the mark

    inventory().GetKingdomData(1).setStars(0);  // losing stars does not lock again
    EXPECT_TRUE(inventory().GetKingdomData(2).Unlocked());
}

TEST_F(KingdomSaveDataTest, TheThresholdScalesAndAnUnplayedPredecessorHasNoStars) {
    remote.set("KINGDOMS_PROGRESSION_world_3_scale_factor", 1.25f);  // kingdom 2: 12.5 -> 12
    app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    EXPECT_FALSE(inventory().GetKingdomData(3).Unlocked());
    // The scaled threshold is cut down, not rounded up: compared with the full 10 * 1.25 = 12.5,
    // these 12 stars would not be enough.
    inventory().GetKingdomData(2).setStars(12);
    EXPECT_TRUE(inventory().GetKingdomData(3).Unlocked());
}

TEST_F(KingdomSaveDataTest, FirstKingdomAndMissingPredecessors) {
    EXPECT_FALSE(inventory().GetKingdomData(0).Unlocked());  // only the screens unlock it
    eng::LogCapture log;
    EXPECT_FALSE(inventory().GetKingdomData(9).Unlocked());
    EXPECT_TRUE(log.containsPart("no previous kingdom 8"));
}

TEST_F(KingdomSaveDataTest, AssigningATruckAlwaysRaisesEquip) {
    std::vector<bool> equips;
    app::InventoryItemSaveData::OnEquip.add([&](bool kingdom) { equips.push_back(kingdom); });
    app::KingdomSaveData& kingdom = inventory().GetKingdomData(1);
    kingdom.setAssignedTruckID(5);
    EXPECT_TRUE(kingdom.HasTruck());
    EXPECT_EQ(kingdom.GetTruck(), &inventory().GetTruckData(5));
    // -1 stands for no truck. Clearing the slot raises the event just as filling it does, hence
    // the two entries expected below.
    kingdom.setAssignedTruckID(-1);
    EXPECT_FALSE(kingdom.HasTruck());
    EXPECT_EQ(kingdom.GetTruck(), nullptr);
    EXPECT_EQ(equips, (std::vector<bool>{true, true}));
}

TEST_F(KingdomSaveDataTest, AnyEndDateMeansIdling) {
    app::KingdomSaveData& kingdom = inventory().GetKingdomData(1);
    EXPECT_FALSE(kingdom.IsIdling());
    kingdom.setIdleGameEndDate("2000-01-01T00:00:00Z");  // long past, not collected
    EXPECT_TRUE(kingdom.IsIdling());
}

TEST_F(KingdomSaveDataTest, JsonKeepsEveryField) {
    const std::string text =
        R"({"id":1,"unlocked":true,"newlyUnlocked":true,"assignedTruckID":0,"wins":2,)"
        R"("stars":14,"totalGamesPlayed":5,"rewardTier":1,"idleGameEndDate":"x"})";
    auto kingdom = eng::fromJson<app::KingdomSaveData>(text);
    ASSERT_TRUE(kingdom) << kingdom.error;
    EXPECT_EQ(kingdom.value->Stars(), 14);
    EXPECT_EQ(kingdom.value->RewardTier(), 1);
    // Compared as text, so key names and their order must stay as they are, not only the values.
    EXPECT_EQ(eng::toJson(*kingdom.value), text);
}

}  // namespace
