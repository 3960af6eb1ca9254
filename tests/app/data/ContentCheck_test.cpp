/*
 * Fills small manifests with known gaps and runs the two content checks over them.
 * CheckManifestReferences follows ids from one manifest to another, repairs or logs those that
 * lead nowhere, and returns the number of problems. CheckManifestDefaults looks for the default
 * entries, passing over manifests that are empty.
 */
#include "app/data/ContentCheck.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

struct Manifests {
    app::RecipeManifest recipes;
    app::TruckManifest trucks;
    app::OutfitManifest outfits;
    app::FoodmojiManifest foodmojis;
    app::WorldManifest kingdoms;
    app::SinglePlayerCityManifest cities;
    app::QuestManifest quests;
    app::BotManifest bots;
    // The set refers to these members and does not copy them, which is how repairs become visible
    // in m. It must not be used after this object is gone.
    app::ManifestSet set() {
        return {recipes, trucks, outfits, foodmojis, kingdoms, cities, quests, bots};
    }
};

TEST(ContentCheckTest, DanglingIdsAreLoggedAndRepaired) {
    Manifests m;
    m.recipes.Set(2, {});
    m.recipes.Set(5, {});
    m.outfits.Set(1, {});
    // One bot is enough to keep the missing-opponents problem out of the count.
    m.bots.Set(0, {});
    app::TruckData truck;
    truck.defaultRecipeID = 9;
    m.trucks.Set(101, truck);
    app::WorldData kingdom;
    kingdom.rewardsTruckIDs = {101, 7};
    kingdom.rewardsRecipeIDs = {5};
    kingdom.rewardsOutfitIDs = {3, 1};
    m.kingdoms.Set(0, kingdom);
    app::SinglePlayerCityData city;
    city.cityRecipes = {2, 40};
    m.cities.Set(0, city);
    app::QuestData quest;
    quest.objectiveType = app::QuestObjectiveType::WinInKingdom;
    quest.SetQuestCollection("6");
    m.quests.Set(1, quest);  // no quest 0

    eng::LogCapture log;
    // The six are the truck's recipe 9, the kingdom's truck 7 and outfit 3, the city's recipe 40,
    // the absent quest 0, and quest 1's kingdom 6. Lists lose the bad id, whereas the truck's
    // single recipe is replaced by 2.
    EXPECT_EQ(app::CheckManifestReferences(m.set()), 6);
    EXPECT_EQ(m.trucks.Find(101)->DefaultRecipeID(), 2);
    EXPECT_TRUE(log.contains("TruckManifest: truck 101 has the missing recipe 9; using 2"));
    EXPECT_EQ(m.kingdoms.Find(0)->RewardsTruckIDs(), std::vector<int>{101});
    EXPECT_EQ(m.kingdoms.Find(0)->RewardsOutfitIDs(), std::vector<int>{1});
    EXPECT_TRUE(log.contains(
        "WorldManifest: kingdom 0 outfit reward names 3, which OutfitManifest lacks; dropped"));
    EXPECT_EQ(m.cities.Find(0)->CityRecipes(), std::vector<int>{2});
    EXPECT_TRUE(log.contains("QuestManifest: no quest 0 below the count 1"));
    EXPECT_TRUE(log.contains("QuestManifest: quest 1 is won in the missing kingdom 6"));
}

TEST(ContentCheckTest, EmptyManifestsOnlyMissTheBots) {
    Manifests m;
    eng::LogCapture log;
    // With no entries there are no ids to follow, so the missing bots are the one problem.
    EXPECT_EQ(app::CheckManifestReferences(m.set()), 1);
    EXPECT_TRUE(log.contains("BotManifest: no computer opponents"));
}

TEST(ContentCheckTest, MissingDefaultsAreLoggedOnlyForLoadedManifests) {
    Manifests m;
    // Trucks 0 and 2 leave a gap at the default 1, while the recipes are complete, so exactly one
    // problem remains.
    m.trucks.Set(0, {});
    m.trucks.Set(2, {});
    m.recipes.Set(0, {});
    m.recipes.Set(1, {});
    m.recipes.Set(2, {});
    eng::LogCapture log;
    EXPECT_EQ(app::CheckManifestDefaults(m.set()), 1);
    EXPECT_TRUE(log.contains("TruckManifest: the default truck 1 is missing"));
    EXPECT_EQ(log.lines().size(), 1u);  // the empty emote manifest is not blamed
}

}  // namespace
