/*
 * Checks how outfits and emotes in the inventory are created, unlocked, owned and saved. Items
 * come into being on first request, and their starting flags depend on the static manifests of the
 * fixture. Later changes go through setters that mark the live inventory dirty and raise static
 * events, so the tests first fetch the item, then reset the dirty flag, and then make the change
 * they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/data/save/CollectionFixture.h"

namespace {

class CollectionItemsTest : public test::CollectionFixture {};

// Fresh items of the test manifests (outfits 0, 1, 11, 20; emotes 0, 1).
TEST_F(CollectionItemsTest, DefaultUnlocksOfFreshItems) {
    struct Case {
        int id;
        bool outfitUnlocked;
    };
    // 0 and 1 default, 11 default but rare, 20 not default, 12 default but not in the manifest.
    const Case outfits[] = {{0, true}, {1, true}, {11, false}, {20, false}, {12, false}};
    // Cleared before the first request, so the check at the end covers the creation of the items
    // and their default unlocks.
    inventory().setIsDirty(false);
    for (const Case& c : outfits) {
        app::OutfitSaveData& outfit = inventory().GetOutfitData(c.id);
        EXPECT_EQ(outfit.Unlocked(), c.outfitUnlocked) << "outfit " << c.id;
        EXPECT_FALSE(outfit.Owned()) << "outfit " << c.id;
        EXPECT_FALSE(outfit.NewlyUnlocked()) << "outfit " << c.id;
    }
    // A default emote starts both unlocked and owned, whereas a default outfit is unlocked but
    // still has to be acquired.
    app::FoodmojiSaveData& defaultEmote = inventory().GetFoodmojiData(0);
    EXPECT_TRUE(defaultEmote.Unlocked());
    EXPECT_TRUE(defaultEmote.Owned());
    EXPECT_FALSE(inventory().GetFoodmojiData(1).Unlocked());
    EXPECT_FALSE(inventory().IsDirty());  // quiet: written with the next marked change
}

TEST_F(CollectionItemsTest, UnlockingMarksNewOnceAndRaisesEveryTime) {
    std::vector<std::pair<int, bool>> raised;
    app::OutfitSaveData::OnUnlockedUpdated.add(
        [&](int id, bool unlocked) { raised.emplace_back(id, unlocked); });
    app::OutfitSaveData& outfit = inventory().GetOutfitData(20);
    inventory().setIsDirty(false);

    outfit.setUnlocked(true);
    EXPECT_TRUE(outfit.NewlyUnlocked());
    EXPECT_TRUE(inventory().IsDirty());
    outfit.setNewlyUnlocked(false);  // seen
    // The item is already unlocked, so the event is raised again but the new mark, cleared as
    // seen, must not return.
    outfit.setUnlocked(true);
    EXPECT_FALSE(outfit.NewlyUnlocked());
    outfit.setNewlyUnlocked(true);
    outfit.setUnlocked(false);
    EXPECT_TRUE(outfit.NewlyUnlocked());  // locking keeps the mark
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{20, true}, {20, true}, {20, false}}));
}

TEST_F(CollectionItemsTest, OwningPassesTheUnlockedFlag) {
    std::vector<std::pair<int, bool>> raised;
    app::FoodmojiSaveData::OnOwnedUpdated.add(
        [&](int id, bool flag) { raised.emplace_back(id, flag); });
    app::FoodmojiSaveData& emote = inventory().GetFoodmojiData(1);
    inventory().setIsDirty(false);
    emote.setOwned(true);
    EXPECT_TRUE(emote.Owned());
    EXPECT_TRUE(inventory().IsDirty());
    // The item is now owned, yet the event carries false: its second value is the unlocked flag,
    // and emote 1 was never unlocked.
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(CollectionItemsTest, ItemJsonRoundTrips) {
    // The result is compared as text, so the order of the keys is part of what is checked.
    const std::string text = R"({"id":20,"unlocked":true,"newlyUnlocked":true,"owned":true})";
    auto outfit = eng::fromJson<app::OutfitSaveData>(text);
    ASSERT_TRUE(outfit) << outfit.error;
    EXPECT_EQ(outfit.value->ID(), 20);
    EXPECT_TRUE(outfit.value->Owned());
    EXPECT_EQ(eng::toJson(*outfit.value), text);
}

TEST_F(CollectionItemsTest, MissingStaticRecordIsAnError) {
    eng::LogCapture log;
    // Asking for id 12 still creates a save item; it is the lookup of its static record that gives
    // null and logs.
    EXPECT_EQ(inventory().GetOutfitData(12).ManifestData(), nullptr);
    EXPECT_TRUE(log.containsPart("No outfit 12"));
    EXPECT_NE(inventory().GetFoodmojiData(0).ManifestData(), nullptr);
}

}  // namespace
