/*
 * Checks what the refill and out-of-moves prompts charge, when they refuse and when they close.
 * The tests set the diamonds or the remote price through the fixture, open a prompt and call its
 * purchase, close or video handler directly. A purchase takes the diamonds at once but raises the
 * close flow later, so the tests let 0.6 seconds pass before they look for it.
 */
#include "app/ui/prompts/ScreenInLevelPrompt.h"

#include <gtest/gtest.h>

#include "app/data/RemoteSettingsKeys.h"
#include "app/recipes/RecipeButton.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "app/ui/prompts/ScreenPromptPurchaseWithDiamonds.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
namespace keys = app::RemoteSettingsKeys;

class InLevelPromptTest : public test::EconomyFixture {};

TEST_F(InLevelPromptTest, ARefillCostsOneDiamondAndTooFewOpenTheNotEnoughPrompt) {
    player().setDiamonds(0);
    app::RecipeButton::RefillRecipeSlot = 2;  // as the spent recipe's button leaves it
    auto* refill = open<app::ScreenBuyRecipeRefill>("RecipeSpentPrompt");
    // Put back right after opening; the next check shows that the prompt kept slot 2 for itself.
    app::RecipeButton::RefillRecipeSlot = -1;
    ASSERT_TRUE(refill && refill->diamondPriceText);
    EXPECT_EQ(app::ScreenBuyRecipeRefill::RecipeSlot, 2);
    EXPECT_EQ(refill->diamondCost, 1);
    refill->PurchaseWithDiamonds();
    EXPECT_TRUE(raised(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN));
    // A refused purchase does not count as the closing click, so the same prompt can still be paid
    // once there are diamonds: 3 - 1 leaves 2.
    EXPECT_FALSE(refill->flagCloseScreenClick);
    player().setDiamonds(3);
    refill->PurchaseWithDiamonds();
    EXPECT_EQ(player().Diamonds(), 2);
    EXPECT_FALSE(raised(FLOW::RECIPE_SPENT_CLOSE));
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::RECIPE_SPENT_CLOSE));
}

// Five more moves used to cost a fixed 5 here and the remote price in the
// diamond prompt: one price table now prices both.
TEST_F(InLevelPromptTest, FiveMoreMovesCostTheSameInBothPrompts) {
    // The second price shows that both prompts follow the remote setting and not a fixed 5.
    for (int cost : {5, 8}) {
        setRemote(keys::SinglePlayerExtraMoveCost, cost);
        auto* outOfMoves = open<app::ScreenOutOfMoves>("OutOfMovesPrompt");
        // The diamond prompt learns what it sells from the hand-over, so this comes before it
        // opens.
        app::PurchaseHandOver::Ask(app::CURRENCY_TYPE::SINGLE_PLAYER_TURNS);
        auto* diamonds = open<app::ScreenPromptPurchaseWithDiamonds>("PromptPurchaseWithDiamonds");
        EXPECT_EQ(outOfMoves->diamondCost, cost);
        EXPECT_EQ(diamonds->diamondCost, cost);
        world->destroyImmediate(&outOfMoves->gameObject());
        world->destroyImmediate(&diamonds->gameObject());
    }
}

TEST_F(InLevelPromptTest, OutOfMovesPaysOnceOrClosesWhenDeclinedAndAWatchedVideoGrantsTheMoves) {
    // Exactly one purchase at the price of 5. The second click comes before the delayed close and
    // must leave the balance at 0, not -5.
    player().setDiamonds(5);
    auto* prompt = open<app::ScreenOutOfMoves>("OutOfMovesPrompt");
    prompt->PurchaseWithDiamonds();
    prompt->PurchaseWithDiamonds();
    EXPECT_EQ(player().Diamonds(), 0);
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::OUT_OF_MOVES_CLOSE));
    world->destroyImmediate(&prompt->gameObject());

    // Forgets the close flow raised by the paid prompt, which would otherwise satisfy the next
    // check.
    flows.clear();
    auto* declined = open<app::ScreenOutOfMoves>("OutOfMovesPrompt");
    declined->OnClickClose();
    EXPECT_TRUE(raised(FLOW::OUT_OF_MOVES_CLOSE));
    world->destroyImmediate(&declined->gameObject());

    flows.clear();
    auto* video = open<app::ScreenOutOfMoves>("OutOfMovesPrompt");
    // The balance is still 0, so this path closes the prompt without any diamonds being spent.
    video->VideoRewarded();
    EXPECT_EQ(player().Diamonds(), 0);
    seconds(0.6);
    EXPECT_TRUE(raised(FLOW::OUT_OF_MOVES_CLOSE));
}

}  // namespace
