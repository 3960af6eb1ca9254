/*
 * Checks the lookups about recipe effects: names to values and back, how many tiles an effect
 * needs, and whether it has a handler.
 */
#include "app/data/RecipeEffect.h"

#include <gtest/gtest.h>

namespace {

using app::RecipeEffect;

TEST(RecipeEffectTest, NamesIgnoreCaseAndBlanks) {
    EXPECT_EQ(app::RecipeEffectFromName(" gain_likes "), RecipeEffect::GAIN_LIKES);
    // Digits are read as the enum value; 19 is the last valid one, so 20 gives no effect.
    EXPECT_EQ(app::RecipeEffectFromName("19"), RecipeEffect::CREATE_BLOCK);
    EXPECT_EQ(app::RecipeEffectFromName("20"), std::nullopt);
    EXPECT_EQ(app::RecipeEffectFromName("FREEZE"), std::nullopt);
    for (int i = 0; i < app::kRecipeEffectCount; ++i) {
        const auto effect = static_cast<RecipeEffect>(i);
        EXPECT_EQ(app::RecipeEffectFromName(app::RecipeEffectName(effect)), effect) << i;
    }
}

TEST(RecipeEffectTest, TileNeedsAndHandlers) {
    EXPECT_EQ(app::RecipeEffectTilesNeeded(RecipeEffect::DESTROY), 1);
    EXPECT_EQ(app::RecipeEffectTilesNeeded(RecipeEffect::SWAP_DESIGNATED_TILES), 2);
    EXPECT_EQ(app::RecipeEffectTilesNeeded(RecipeEffect::VERTICAL_WIPE), 0);
    for (RecipeEffect inert :
         {RecipeEffect::DESTROY_SQUARE, RecipeEffect::SPECIAL, RecipeEffect::STEAL})
        EXPECT_FALSE(app::RecipeEffectHasHandler(inert));
    EXPECT_TRUE(app::RecipeEffectHasHandler(RecipeEffect::SHUFFLE));
    // A value outside the known effects answers false, so a cast integer needs no range check
    // first.
    EXPECT_FALSE(app::RecipeEffectHasHandler(static_cast<RecipeEffect>(33)));
}

}  // namespace
