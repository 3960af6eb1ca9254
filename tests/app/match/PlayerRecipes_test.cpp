// A player's recipe slots: made from its profile, switched with its turns
// and moves, marked used when one fires.
#include <gtest/gtest.h>

#include "PlayerRecipeFixture.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/shell/Main.h"
#include "engine/log.h"

namespace {

using app::RecipeState;
using app::TileType;
using Objective = app::SinglePlayerObjectiveType;

class PlayerRecipesTest : public match_test::PlayerRecipeFixture {};

TEST_F(PlayerRecipesTest, TheLastMoveDisablesOnlyTheReadyRecipes) {
    app::RecipePtr ready = equip(0, 0);
    app::RecipePtr notReady = equip(1, 1);
    // Two moves for this turn, so the second UseMoveAction below is the last one.
    player->ResetTurn(2);
    player->SetupTurn();
    charge(TileType::TileMeat, 3);
    charge(TileType::TileVeg, 2);
    ready->Enable();
    notReady->Enable();
    ASSERT_EQ(ready->State(), RecipeState::Ready);
    ASSERT_EQ(notReady->State(), RecipeState::Ready) << "two meat charge it";
    // Moves this recipe from Ready to Used. The last move must then pass over it, because it
    // switches just the Ready ones to Disabled.
    notReady->DeactivateForTurn();
    player->UseMoveAction(false);
    EXPECT_EQ(ready->State(), RecipeState::Ready);
    player->UseMoveAction(false);
    EXPECT_EQ(ready->State(), RecipeState::Disabled);
    EXPECT_EQ(notReady->State(), RecipeState::Used);
    // A move beyond the last one leaves the count at 0 and does not push it to -1.
    player->UseMoveAction(false);
    EXPECT_EQ(player->MoveActionsAvailable(), 0);
    EXPECT_TRUE(player->HasMadeMoveThisTurn());
}

// In a two-player match one fired recipe uses up the other slot for the turn as well; in
// single-player the other recipe stays available.
TEST_F(PlayerRecipesTest, AFiredRecipeMarksTheSideUsedByMatchMode) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "single-player" : "two-player");
        app::Main::isSinglePlayerFlow = single;
        // Fresh recipes for each pass, since the ones from the pass before are already used.
        app::RecipePtr fired = equip(0, 0);
        app::RecipePtr kept = equip(1, 1);
        fired->Enable();
        kept->Enable();
        player->RecipeUsed(*fired);
        EXPECT_EQ(fired->State(), RecipeState::Used);
        EXPECT_EQ(kept->State() == RecipeState::Used, !single);
    }
}

TEST_F(PlayerRecipesTest, RecipeSlotOperationsSkipEmptySlotsAndAForeignSlotIsRefused) {
    // Slot 0 stays empty on purpose, so the calls on all recipes have to step over a null entry
    // before they reach this one.
    app::RecipePtr only = equip(1, 0);
    player->DisableRecipes();
    EXPECT_EQ(only->State(), RecipeState::Disabled);
    player->Reactivate1PRecipesFromMoveExtension();
    EXPECT_NE(only->State(), RecipeState::Disabled);
    eng::LogCapture log;
    // Covers an index below the range, an empty slot and indexes that hold no recipe; all are
    // refused by returning false.
    for (int slot : {-1, 0, 2, 3})
        EXPECT_FALSE(player->UseRecipe(slot)) << slot;
    player->RechargeRecipe(7);
    EXPECT_TRUE(log.containsPart("No recipe in slot 0"));
}

TEST_F(PlayerRecipesTest, WithoutTheKingdomTableNoRecipeIsCreated) {
    app::AccountData data;
    data.Recipes = {{0, 1}, {1, 1}};
    // A player of its own, because its recipes must come from the profile and not from the
    // fixture's equip.
    app::Player withRecipes(data, true, app::Player::PlayerControlType::Manual);
    eng::LogCapture log;
    withRecipes.PrepareForMatch(3);
    EXPECT_TRUE(log.contains("Database kingoms is null, can not load recipes."));
    for (const auto& slot : withRecipes.Recipes())
        EXPECT_FALSE(slot);
    // Failing to load the recipes does not stop the preparation: the slots stay empty but the
    // moves are still handed out.
    EXPECT_EQ(withRecipes.MoveActionsAvailable(), 3);
}

}  // namespace
