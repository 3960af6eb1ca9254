/*
 * Checks how a recipe id becomes a particle look, how colour text is read, and how a look is
 * played on the board. The first two tests call static functions and need no world. The last
 * builds a small tree of particle entries, plays recipe 0 on it and steps time until the effect
 * object has removed itself, using values that the look table in the first test also lists.
 */
#include "app/recipes/RecipeBoardEffects.h"

#include <gtest/gtest.h>

#include "app/grid/view/ParticleLook.h"
#include "engine/d2/particle_system.h"
#include "engine/world.h"

namespace {

using app::RecipeBoardEffects;
using app::TileType;

TEST(RecipeBoardEffectsTest, LooksByRecipeId) {
    struct Case {
        int id;
        TileType tile, to;
        int entry, frame, impact;
        std::optional<int> row, extra;
        float lifetime;
    };
    // In these rows entry 0 lasts 0.75 s and entries 2 and 3 last 3 s. Ids 20 and -1 expect
    // identical looks, so an id without a look of its own, even a negative one, still gets a
    // playable result.
    const Case cases[] = {
        {0, TileType::TileDairy, TileType::TileBlank, 2, 9, 1, 4, 4, 3.0f},
        {1, TileType::TileBlank, TileType::TileBlank, 0, 1, 2, std::nullopt, 5, 0.75f},
        {3, TileType::TileBlank, TileType::TileBlank, 2, 18, 1, 0, std::nullopt, 3.0f},
        {12, TileType::TileMeat, TileType::TileVeg, 2, 11, 1, 2, std::nullopt, 3.0f},
        {16, TileType::TileBlank, TileType::TileBlank, 3, 4, 1, std::nullopt, std::nullopt, 3.0f},
        {20, TileType::TileBlank, TileType::TileBlank, 0, 0, 2, std::nullopt, std::nullopt, 0.75f},
        {-1, TileType::TileBlank, TileType::TileBlank, 0, 0, 2, std::nullopt, std::nullopt, 0.75f},
    };
    for (const Case& c : cases) {
        const auto look = RecipeBoardEffects::LookFor(c.id, c.tile, c.to);
        EXPECT_EQ(look.entry, c.entry) << c.id;
        EXPECT_EQ(look.frame, c.frame) << c.id;
        EXPECT_EQ(look.impact, c.impact) << c.id;
        EXPECT_EQ(look.row, c.row) << c.id;
        EXPECT_EQ(look.extraImpact, c.extra) << c.id;
        EXPECT_FLOAT_EQ(look.lifetime, c.lifetime) << c.id;
    }
    // The colour text carries eight digits, alpha last, but the six-digit white is accepted as
    // well.
    EXPECT_EQ(RecipeBoardEffects::LookFor(1, TileType::TileBlank, TileType::TileBlank).colour,
              "#FF6400FF");
    EXPECT_EQ(RecipeBoardEffects::LookFor(25, TileType::TileBlank, TileType::TileBlank).colour,
              "#FFFFFF");
}

TEST(RecipeBoardEffectsTest, ParsesHtmlColoursAndFallsBackToWhite) {
    // Each pair of hex digits is divided by 255: FF gives 1, 64 is 100 and gives about 0.392, and
    // 80 is 128, giving an alpha of about 0.502.
    const eng::Color orange = RecipeBoardEffects::ParseHtmlColour("#FF6400FF");
    EXPECT_FLOAT_EQ(orange.r, 1);
    EXPECT_NEAR(orange.g, 100.0f / 255, 1e-6);
    EXPECT_FLOAT_EQ(orange.b, 0);
    EXPECT_FLOAT_EQ(RecipeBoardEffects::ParseHtmlColour("#00000080").a, 128.0f / 255);
    // The bad inputs are no text, a missing hash, too few digits and letters outside the hex
    // range.
    for (const char* bad : {"", "FF6400", "#FF64", "#GG6400"}) {
        const eng::Color c = RecipeBoardEffects::ParseHtmlColour(bad);
        // Opaque white is 1 in all four channels, so the sum must be 4.
        EXPECT_FLOAT_EQ(c.r + c.g + c.b + c.a, 4) << bad;
    }
}

TEST(RecipeBoardEffectsTest, RecipeZeroPlaysBothImpactsSetsTheRowAndGoes) {
    eng::World world;
    auto* fx = world.createObject("RecipeBoardEffects")->addComponent<RecipeBoardEffects>();
    // Four entries cover the indexes 0 to 3 that the look table uses. Each starts inactive, so
    // being active later proves that the effect switched it on.
    for (int e = 0; e < 4; ++e) {
        eng::GameObject* root = world.createObject("entry" + std::to_string(e), &fx->gameObject());
        root->setActive(false);
        root->addComponent<eng::ParticleSystem>();
        for (int i = 1; i <= 4; ++i)
            world.createObject("system" + std::to_string(i), root)
                ->addComponent<eng::ParticleSystem>();
        fx->particleSystems.push_back(root);
    }
    std::vector<int> impacts;
    fx->playImpact = [&](int i) { impacts.push_back(i); };
    fx->PlayAnimationAt({3, 4}, 0, TileType::TileDairy, TileType::TileBlank);
    // Recipe 0 has impact 1 and extra impact 4, and the extra one is played first.
    EXPECT_EQ(impacts, (std::vector<int>{4, 1}));
    eng::GameObject* entry = fx->particleSystems[2];
    EXPECT_TRUE(entry->activeSelf());
    auto systems = entry->getComponentsInChildren<eng::ParticleSystem>();
    // The entry's own system and its four children make five, which guards the indexes 3 and 4
    // used below.
    ASSERT_GE(systems.size(), 5u);
    EXPECT_EQ(app::LookOf(systems[4])->sheetRow, 4);
    EXPECT_EQ(app::LookOf(systems[3])->startFrame, 9);
    // 200 steps of a sixtieth of a second come to about 3.33 s, just past the 3 s lifetime of
    // recipe 0.
    for (int f = 0; f < 200; ++f)
        world.step(1.0 / 60);
    EXPECT_EQ(world.find("RecipeBoardEffects"), nullptr) << "gone after 3 s";
}

}  // namespace
