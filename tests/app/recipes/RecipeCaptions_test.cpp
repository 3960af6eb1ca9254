// The recipe captions pop up for a firing and go away; a recipe template's
// skeleton is kept between matches but read afresh when its text changes.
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
    for (int i = 0; i < 60; ++i)
        world.step(1.0 / 60);
    EXPECT_GT(recipes->nameLabel->transform().localScale().x, 0.9f);
    EXPECT_GT(recipes->effectTextLabel->transform().localScale().x, 0.9f);
    for (int i = 0; i < 240; ++i)
        world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(recipes->nameLabel->transform().localScale().x, 0) << "the name stayed";
    EXPECT_FLOAT_EQ(recipes->effectTextLabel->transform().localScale().x, 0)
        << "the effect line stayed";
}

}  // namespace

// A recipe template's skeleton is kept between matches by the template's
// name, but one whose text changed under the same name is read afresh.
#include <nlohmann/json.hpp>

#include "app/recipes/RecipeSpine.h"
#include "engine/assets/template.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

std::shared_ptr<const eng::Template> captionsRecipeTemplate(const std::string& animation) {
    nlohmann::json skeleton = {
        {"bones", nlohmann::json::array({{{"name", "root"}}})},
        {"animations", nlohmann::json::array({{{"name", animation}, {"duration", 1.0}}})}};
    return eng::Template::fromJson(
        "recipe_kept", {{"name", "recipe_kept"},
                        {"components", nlohmann::json::array(
                                           {{{"type", "RecipeSpine"}, {"skeleton", skeleton}}})}});
}

TEST(RecipeCaptions, AChangedSkeletonUnderTheSameNameIsReadAfresh) {
    eng::World world;
    world.createObject("RecipeManager")->addComponent<app::RecipeManager>();  // registers the type
    for (const char* animation : {"first_t1", "first_t1", "second_t1"}) {
        eng::GameObject* object =
            eng::instantiate(world, *captionsRecipeTemplate(animation), nullptr);
        ASSERT_NE(object, nullptr);
        const auto* spine = object->getComponent<app::RecipeSpine>();
        ASSERT_NE(spine, nullptr);
        ASSERT_NE(spine->skeletonData, nullptr);
        EXPECT_NE(spine->skeletonData->findAnimation(animation), nullptr) << animation;
    }
}

}  // namespace
