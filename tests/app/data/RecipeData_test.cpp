/*
 * Checks what a recipe derives from its raw fields: tiles and activation costs from the five food
 * counts, names, sprites and effects from the level's tier, and prices from the base cost, a
 * remote factor and the saved level. Effect texts must be parsed before the effect sets can be
 * read; a test that builds a recipe by hand does this itself, while manifest loading also repairs
 * or rejects records. The price tests use a fixture that puts a database in a world.
 */
#include "app/data/RecipeData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/ScopedStringTable.h"
#include "app/data/save/RecipeSaveData.h"
#include "engine/log.h"

namespace {

namespace keys = app::RemoteSettingsKeys;
using app::TileType;

app::RecipeData costs(int meat, int plants, int dairy, int grains, int candy) {
    app::RecipeData recipe;
    recipe.meat = meat;
    recipe.plants = plants;
    recipe.dairy = dairy;
    recipe.grains = grains;
    recipe.candy = candy;
    return recipe;
}

TEST(RecipeDataTest, TileTypesAndActivationCostsFollowTheFoodCounts) {
    const app::RecipeData recipe = costs(3, 0, 2, 0, 1);
    // Foods with a count of zero are left out here, and the rest keep the order meat, dairy,
    // candy; the cost table below holds all five foods, zeros included.
    EXPECT_EQ(recipe.TileTypes(), (std::vector<TileType>{TileType::TileMeat, TileType::TileDairy,
                                                         TileType::TileCandy}));
    EXPECT_EQ(recipe.TotalActivationCost(), 6);
    const auto& activation = recipe.ActivationCosts();
    ASSERT_EQ(activation.size(), 5u);
    EXPECT_EQ(activation.at(TileType::TileMeat), 3);
    EXPECT_EQ(activation.at(TileType::TileVeg), 0);
    EXPECT_EQ(activation.at(TileType::TileGrain), 0);
    EXPECT_EQ(&recipe.ActivationCosts(), &activation);  // the record's own
}

TEST(RecipeDataTest, LevelsPickTheirTierAndOthersTierOne) {
    const test::ScopedStringTable strings{{"N1", "Name 1"}, {"N2", "Name 2"}, {"N3", "Name 3"}};
    app::RecipeData recipe;
    recipe.nameTier1 = "N1";
    recipe.nameTier2 = "N2";
    recipe.nameTier3 = "N3";
    recipe.tier1Sprite = "s1";
    recipe.tier2Sprite = "s2";
    recipe.tier3Sprite = "s3";
    recipe.effectType1 = "[DESTROY:TileMeat]";
    recipe.effectType3 = "[SHUFFLE][DESTROY:TileVeg:TileVeg]";
    // Fills the three lists of effect sets from the texts; tier 2 was given none and stays empty,
    // as the fallback to tier 1 belongs to loading.
    recipe.ParseEffectTexts();
    const std::pair<int, const char*> cases[] = {{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "1"}};
    for (const auto& [level, tier] : cases) {
        EXPECT_EQ(recipe.GetName(level), std::string("Name ") + tier) << level;
        EXPECT_EQ(recipe.GetSprite(level), std::string("s") + tier) << level;
    }
    // Compared by address: level 4 must return tier 1's own list, not an equal copy.
    EXPECT_EQ(&recipe.GetEffectSets(4), &recipe.EffectSets1());
    EXPECT_EQ(recipe.GetEffectSets(3).size(), 2u);
    EXPECT_TRUE(recipe.EffectSets2().empty());
}

class RecipePriceTest : public test::RecordFixture {};

TEST_F(RecipePriceTest, BaseCostRoundsHalvesToEven) {
    struct Case {
        int base;
        float factor;
        int price;
    };
    // 187.5 goes up to 188 and 12.5 down to 12, since both results are even; plain half-up
    // rounding would give 13.
    const Case cases[] = {{125, 1.5f, 188}, {25, 0.5f, 12}, {500, 1.0f, 500}, {0, 2.0f, 0}};
    for (const auto& c : cases) {
        setRemote(keys::RecipePriceFactor, c.factor);
        app::RecipeData recipe;
        recipe.baseCost = c.base;
        EXPECT_EQ(recipe.BaseCost(), c.price) << c.base << " x " << c.factor;
    }
}

TEST_F(RecipePriceTest, UpgradeCostGrowsWithTheSavedLevel) {
    app::RecipeData recipe;
    recipe.id = 4;
    recipe.baseCost = 500;
    EXPECT_EQ(recipe.UpgradeCost(), 700);  // level 1
    // Writes to the saved level that UpgradeCost reads, raising the price by 100; GetUpgradeCost
    // takes its level as an argument and ignores the saved 2.
    recipe.SaveData()->setLevel(2);
    EXPECT_EQ(recipe.UpgradeCost(), 800);
    EXPECT_EQ(recipe.GetUpgradeCost(3), 900);
}

TEST(RecipeDataTest, ValidationParsesRepairsAndRejects) {
    app::RecipeManifest recipes;
    eng::LogCapture log;
    // Loading succeeds although recipe 1 is dropped: bad values are handled record by record.
    ASSERT_TRUE(recipes.LoadFromJson(
        R"({"dictionary":{"m_keys":[0,1,2],"m_values":[)"
        R"({"id":0,"meat":-2,"plants":4,"effectType1":"[DESTROY:TileVeg]",)"
        R"("effectType3":"[DESTROY:TileVeg][EXPLODE:TileMeat]"},)"
        R"({"id":1,"plants":3,"effectType1":""},)"
        R"({"id":2,"candy":3,"effectType1":"[MELT:TileCandy]","effectType2":"[STEAL]"}]}})",
        "test"));
    const app::RecipeData* first = recipes.Get(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Meat(), 0);
    EXPECT_TRUE(log.contains("RecipeManifest: recipe 0: negative meat; using 0"));
    // Tier 2 had no text: it takes tier 1's sets.
    ASSERT_EQ(first->EffectSets2().size(), 1u);
    EXPECT_EQ(first->EffectSets2()[0].Effect(), app::RecipeEffect::DESTROY);
    // Tier 3 named one tile for two sets: padded and still shared.
    ASSERT_EQ(first->EffectSets3().size(), 2u);
    EXPECT_EQ(first->EffectSets3()[1].TileTypes(),
              (app::TileTypeList{TileType::TileMeat, TileType::TileMeat}));
    EXPECT_TRUE(first->EffectSets3()[0].SharesTilesWith(first->EffectSets3()[1]));

    EXPECT_EQ(recipes.Find(1), nullptr);
    EXPECT_TRUE(log.contains("RecipeManifest: recipe 1: tier 1 has no effect"));

    const app::RecipeData* third = recipes.Get(2);
    ASSERT_NE(third, nullptr);
    // MELT is unknown and becomes CONVERSION, so tier 1 still has an effect and the record stays.
    // Tier 2's STEAL has no handler, which is logged without dropping the recipe.
    EXPECT_TRUE(log.contains("Error parsing recipe effect."));
    EXPECT_EQ(third->EffectSets1()[0].Effect(), app::RecipeEffect::CONVERSION);
    EXPECT_TRUE(
        log.contains("RecipeManifest: recipe 2: tier 2 has no effect that changes the board"));
}

TEST(RecipeDataTest, SaveDataNeedsTheInventory) {
    EXPECT_EQ(app::RecipeData{}.SaveData(), nullptr);
}

}  // namespace
