/*
 * Checks how the inventory creates items on request, reports changes and survives a load. The
 * getters insert a missing item with defaults, so a lookup can change the content without marking
 * it dirty, while a change on an item marks the database's inventory.
 */
#include "app/data/save/InventoryData.h"

#include <gtest/gtest.h>

#include "app/data/DatabaseFixture.h"
#include "app/data/save/SaveFixture.h"
#include "engine/log.h"

namespace {

class InventoryDataTest : public test::DatabaseFixture {};

TEST_F(InventoryDataTest, MissingItemsAreMadeWithoutMarkingTheRecord) {
    app::InventoryData inventory;
    inventory.setIsDirty(false);
    app::TruckSaveData& truck = inventory.GetTruckData(5);
    EXPECT_EQ(truck.ID(), 5);
    EXPECT_EQ(truck.Level(), 1);
    EXPECT_EQ(truck.AssignedKingdomID(), -1);
    // Compares addresses: a second request must return the stored item, not a new one or a copy.
    EXPECT_EQ(&inventory.GetTruckData(5), &truck);  // the same item from then on
    EXPECT_EQ(inventory.GetKingdomData(2).AssignedTruckID(), -1);
    EXPECT_FALSE(inventory.IsDirty());
}

TEST_F(InventoryDataTest, AnItemMarkedDirtyMarksTheLiveInventory) {
    createDatabase();
    app::InventoryData* live = app::Database::InventoryData();
    live->setIsDirty(false);
    app::InventoryData other;
    // The item belongs to a separate inventory, yet the mark lands on the live one, since items
    // report to the database and not to their holder.
    other.GetRecipeData(1).setIsDirty(true);  // whichever record holds the item
    EXPECT_TRUE(live->IsDirty());
}

TEST_F(InventoryDataTest, DictionariesWhoseArraysDoNotPairUpKeepTheirItems) {
    app::InventoryData inventory;
    inventory.GetOutfitData(101);
    eng::LogCapture log;
    // Two keys but one value cannot be matched. The load still succeeds, and the outfit dictionary
    // stays as it was instead of being filled halfway.
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"outfitDatas":{"m_keys":[1,2],"m_values":[{"id":1,"unlocked":true}]}})", inventory));
    ASSERT_EQ(inventory.outfits().size(), 1u);
    EXPECT_EQ(inventory.outfits().begin()->first, 101);
    EXPECT_TRUE(log.containsPart("do not pair up"));
}

TEST_F(InventoryDataTest, SavedFileRoundTripsWithEveryKind) {
    const std::string text = test::saveFixtureText("InventoryData");
    ASSERT_FALSE(text.empty());
    app::InventoryData inventory;
    ASSERT_TRUE(eng::fromJsonOverwrite(text, inventory));
    EXPECT_EQ(inventory.GetRecipeData(0).Level(), 2);
    EXPECT_EQ(inventory.GetTruckData(0).RecipeIDs(), (std::vector<int>{0, 4}));
    EXPECT_EQ(inventory.GetTruckData(0).Tier(), 2);  // level 4
    EXPECT_TRUE(inventory.GetOutfitData(101).Owned());
    EXPECT_EQ(inventory.GetKingdomData(1).AssignedTruckID(), 0);
    EXPECT_TRUE(inventory.GetKingdomData(1).IsIdling());
    EXPECT_EQ(inventory.GetKingdomData(0).Stars(), 14);
    // The text must match exactly, after the getters above: had one of those items been missing,
    // its request would have added it and changed the output.
    EXPECT_EQ(eng::toJson(inventory), text);
}

}  // namespace
