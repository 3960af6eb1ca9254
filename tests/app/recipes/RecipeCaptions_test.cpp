// The recipe's name and effect captions pop up for a firing and go away.
#include <gtest/gtest.h>

#include "app/recipes/RecipeManager.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

TEST(RecipeCaptions, NameAndEffectLineShowThenGo) {
    eng::World world;
    auto* recipes = world.createObject("RecipeManager")->addComponent<app::RecipeManager>();
    recipes->ShowRecipeText("Meat Makeover", app::TileType::TileMeat);
    recipes->ShowRecipeEffectText("Transform 1 tiles");
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60);
    EXPECT_GT(recipes->nameLabel->transform().localScale().x, 0.9f);
    EXPECT_GT(recipes->effectTextLabel->transform().localScale().x, 0.9f);
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(recipes->nameLabel->transform().localScale().x, 0) << "the name stayed";
    EXPECT_FLOAT_EQ(recipes->effectTextLabel->transform().localScale().x, 0)
        << "the effect line stayed";
}

}  // namespace
