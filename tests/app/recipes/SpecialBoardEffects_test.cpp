/*
 * Checks which animation a board effect plays and where it places itself. With a bottomScreen area
 * the effect is positioned by its anchors inside that area, and without one it stands at the given
 * point in the world. An effect that has nothing to play must clear itself away.
 */
#include "app/recipes/SpecialBoardEffects.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

using app::SpecialBoardEffects;

TEST(SpecialBoardEffectsTest, NamesItsAnimations) {
    EXPECT_EQ(SpecialBoardEffects::AnimationName(SpecialBoardEffects::AnimEffect::Horizontal),
              "horizontal_swipe");
    EXPECT_EQ(SpecialBoardEffects::AnimationName(SpecialBoardEffects::AnimEffect::Vertical),
              "vertical_swipe");
    EXPECT_EQ(SpecialBoardEffects::AnimationName(SpecialBoardEffects::AnimEffect::Slam),
              "radial_effect");
}

TEST(SpecialBoardEffectsTest, WithoutAnAreaItStandsAtTheGivenPointAndWithoutAnimationItGoes) {
    eng::World world;
    auto* fx = world.createObject("Swipe")->addComponent<SpecialBoardEffects>();
    fx->PlayAnimationAt({120, 340}, SpecialBoardEffects::AnimEffect::Vertical);
    EXPECT_FLOAT_EQ(fx->transform().position().x, 120);
    EXPECT_FLOAT_EQ(fx->transform().position().y, 340);
    // The object is still there after the call, so its position can be read. A single step is
    // enough to remove it.
    world.step(1.0 / 60);
    EXPECT_EQ(world.find("Swipe"), nullptr) << "nothing to play is not left behind";
}

// A vertical swipe keeps only the x of its point, so (50, 70) becomes (50, 0).
TEST(SpecialBoardEffectsTest, InTheAreaAVerticalSwipeSitsAtTheBottomOfItsColumn) {
    eng::World world;
    eng::GameObject* area = world.createUIObject("BottomGridCanvas");
    auto* fx = world.createUIObject("Swipe", area)->addComponent<SpecialBoardEffects>();
    fx->bottomScreen = area->rectTransform();
    fx->PlayAnimationAt({50, 70}, SpecialBoardEffects::AnimEffect::Vertical);
    EXPECT_FLOAT_EQ(fx->rectTransform()->anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(fx->rectTransform()->anchoredPosition().y, 0);
    // A horizontal swipe keeps only the y. The same object is used again, so the x of 50 left by
    // the first call must go back to 0.
    fx->PlayAnimationAt({50, 70}, SpecialBoardEffects::AnimEffect::Horizontal);
    EXPECT_FLOAT_EQ(fx->rectTransform()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(fx->rectTransform()->anchoredPosition().y, 70);
}

}  // namespace
