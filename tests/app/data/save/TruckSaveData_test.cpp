/*
 * Tests a truck's own state: unlock, level, tier and recipe list. Validate mends loaded data
 * without a report, while the setters and the equip calls answer with events, attribution, clips
 * or prompts that the tests collect. The tier decides how many recipes fit, so a test that equips
 * has to set the level first. The recipe with the truck's own id cannot be taken off.
 */
#include "app/data/save/TruckSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/save/CollectionFixture.h"

namespace {

using app::FLOW;

class TruckSaveDataTest : public test::CollectionFixture {};

TEST_F(TruckSaveDataTest, ValidateGivesOwnRecipesAndDefaultUnlocks) {
    struct Case {
        int id;
        bool unlocked;
        std::vector<int> recipes;
    };
    // 0-2 default; 5 a plain truck; 101 above the built-in ids; 7 not in the manifest.
    const Case cases[] = {
        {0, true, {0}}, {2, true, {2}}, {5, false, {5}}, {101, false, {}}, {7, false, {}}};
    // Starts from a clear flag, so a mark left by Validate would show after the loop.
    inventory().setIsDirty(false);
    for (const Case& c : cases) {
        // Stored as locked and without recipes.
        auto truck = eng::fromJson<app::TruckSaveData>(R"({"id":)" + std::to_string(c.id) +
                                                       R"(,"unlocked":false,"recipeIDs":[]})");
        ASSERT_TRUE(truck) << truck.error;
        // Truck 2 goes in locked with no recipes and comes out unlocked with recipe 2. Truck 7 has
        // no manifest entry and stays as it was stored.
        truck.value->Validate();
        EXPECT_EQ(truck.value->RecipeIDs(), c.recipes) << "truck " << c.id;
        EXPECT_EQ(truck.value->Unlocked(), c.unlocked) << "truck " << c.id;
        // Reading Unlocked() on a default truck that is still locked would unlock it through the
        // setter and set this mark. It stays off because Validate has already done the unlocking
        // quietly.
        EXPECT_FALSE(truck.value->NewlyUnlocked()) << "truck " << c.id;
    }
    EXPECT_FALSE(inventory().IsDirty());  // quiet
    EXPECT_TRUE(attribution.events().empty());
    // An own recipe already listed stays where it is.
    auto listed = eng::fromJson<app::TruckSaveData>(R"({"id":5,"recipeIDs":[4,5]})");
    ASSERT_TRUE(listed);
    listed.value->Validate();
    // The own recipe is neither moved to the front nor added a second time.
    EXPECT_EQ(listed.value->RecipeIDs(), (std::vector<int>{4, 5}));
}

TEST_F(TruckSaveDataTest, TiersAreThreeLevelsEach) {
    // Tier 2 begins at level 4 and tier 3 at level 7. Level 0 still counts as tier 1, and level 8,
    // past the maximum, as tier 3.
    const int tiers[] = {1, 1, 1, 1, 2, 2, 2, 3, 3};  // levels 0..8
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ(app::TruckSaveData::CalculateTier(level), tiers[level]) << "level " << level;
}

TEST_F(TruckSaveDataTest, LevelsPlayTheirClipInTurnAndStopAtTheMaximum) {
    app::TruckSaveData truck(5);
    // Setting level 1 on a new truck plays a clip as well, so seven calls give seven clips. The
    // index starts over after three: level 4 plays clip 0 again.
    for (int level = 1; level <= 7; ++level)
        truck.setLevel(level);
    EXPECT_EQ(clips, (std::vector<std::string>{"sfxUITruckUpgrade[0]", "sfxUITruckUpgrade[1]",
                                               "sfxUITruckUpgrade[2]", "sfxUITruckUpgrade[0]",
                                               "sfxUITruckUpgrade[1]", "sfxUITruckUpgrade[2]",
                                               "sfxUITruckUpgrade[0]"}));
    // Reaching level 7 sends the maximum event in place of the upgrade event, so the seven calls
    // split into one and six.
    EXPECT_EQ(attribution.events("af_collection_max_truck").size(), 1u);
    EXPECT_EQ(attribution.events("af_collection_upgrade_truck").size(), 6u);
    truck.setLevel(8);
    EXPECT_EQ(truck.Level(), 7);
    EXPECT_EQ(clips.size(), 7u);
}

TEST_F(TruckSaveDataTest, EquippingFillsTheTierSlots) {
    app::TruckSaveData& truck = inventory().GetTruckData(5);  // [5]
    // Tier 2 has two slots and recipe 5 already fills one, so just one more recipe fits.
    truck.setLevel(4);                                        // tier 2
    std::vector<bool> equips;
    app::InventoryItemSaveData::OnEquip.add([&](bool kingdom) { equips.push_back(kingdom); });
    int waiting = -1;
    app::CollectionFeedback::selectRecipeForSlotPrompt = [&](int id) { waiting = id; };
    // The level change above has played its own clip, which must not count here.
    clips.clear();

    truck.EquipRecipe(1);
    EXPECT_EQ(truck.RecipeIDs(), (std::vector<int>{5, 1}));
    // Both slots are full by now, yet the prompt is the one for a repeated recipe, so that check
    // comes before the one for free slots.
    truck.EquipRecipe(1);  // already there
    truck.EquipRecipe(2);  // slots full
    EXPECT_EQ(truck.RecipeIDs(), (std::vector<int>{5, 1}));
    EXPECT_EQ(flows, (std::vector<FLOW>{FLOW::PROMPT_RECIPE_ALREADY_EQUIPPED_OPEN,
                                        FLOW::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_OPEN}));
    EXPECT_EQ(waiting, 2);
    EXPECT_EQ(equips, std::vector<bool>{false});
    EXPECT_EQ(clips, (std::vector<std::string>{"sfxUIRecipeEquip[0]", "sfxUIErrorDefault[0]",
                                               "sfxUIErrorDefault[0]"}));
    auto events = attribution.events("af_collection_equip_recipe");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("af_recipe_name"), "Recipe 1");
    EXPECT_EQ(events[0].value("af_recipe_level"), "1");
    EXPECT_EQ(events[0].value("af_truck_name"), "Truck 5");
}

TEST_F(TruckSaveDataTest, UnequippingKeepsTheOwnRecipe) {
    auto truck = eng::fromJson<app::TruckSaveData>(R"({"id":5,"level":7,"recipeIDs":[5,1,2]})");
    ASSERT_TRUE(truck);
    eng::LogCapture log;
    truck.value->UnequipRecipe(5);
    truck.value->UnequipRecipe(4);
    // The own recipe 5 and the absent recipe 4 are refused with the same message.
    EXPECT_EQ(log.count("Cannot unequip recipe. It is the default or not found."), 2);
    truck.value->UnequipRecipe(1);
    EXPECT_EQ(truck.value->RecipeIDs(), (std::vector<int>{5, 2}));
}

TEST_F(TruckSaveDataTest, ReadingADefaultTruckUnlocksItThroughTheSetter) {
    auto truck = eng::fromJson<app::TruckSaveData>(R"({"id":1,"unlocked":false})");
    ASSERT_TRUE(truck);
    // This read does the unlocking, because the record was never validated. It has to come before
    // the two checks below, which look at its effects.
    EXPECT_TRUE(truck.value->Unlocked());
    EXPECT_TRUE(truck.value->NewlyUnlocked());
    EXPECT_EQ(attributionNames(), std::vector<std::string>{"af_collection_unlock_truck"});
}

}  // namespace
