// A player's turn steps and its board credits.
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

class PlayerTurnTest : public match_test::PlayerRecipeFixture {};

TEST_F(PlayerTurnTest, InventoriesCountCreditsAndSpendWithoutGoingBelowZero) {
    // An objective counts down as tiles are credited: 5 wanted less 3 meat leaves 2.
    player->Score().AddSinglePlayerObjective(Objective::MatchMeat, 5);
    charge(TileType::TileMeat, 3);
    charge(TileType::TileSinglePlayerDrop, 1);
    EXPECT_EQ(player->TileInventory().at(TileType::TileMeat), 3);
    EXPECT_EQ(player->Score().ObjectiveTotals().at(Objective::MatchMeat), 2);
    // Asks for more than the 3 held; the stock ends at 0 and not at -2.
    player->UseTilesFromInventory(TileType::TileMeat, 5);
    EXPECT_EQ(player->TileInventory().at(TileType::TileMeat), 0);
    // Spending a type that was never collected must not create an entry for it.
    player->UseTilesFromInventory(TileType::TileCandy, 1);
    EXPECT_FALSE(player->TileInventory().contains(TileType::TileCandy));
    player->AddToSeasoningInventory(app::SeasoningTileType::Basil);
    player->AddToSeasoningInventory(app::SeasoningTileType::Basil);
    EXPECT_EQ(player->Seasonings().at(app::SeasoningTileType::Basil), 2);
}

TEST_F(PlayerTurnTest, ARefillDuringTheTurnMarksItResetAndTheTurnStartRemembersMatches) {
    player->PrepareForMatch(3);
    EXPECT_TRUE(player->IsFirstTurn());
    EXPECT_FALSE(player->TurnHasBeenReset());
    player->SetupTurn();
    EXPECT_TRUE(player->HasMatchedLastTurn()) << "the first turn counts as matched";
    // Refilling the moves in the middle of a turn sets the new count per turn too, and marks the
    // turn as reset, which the preparation before the match does not.
    player->ResetTurn(5);
    EXPECT_TRUE(player->TurnHasBeenReset());
    EXPECT_EQ(player->MoveActionsPerTurn(), 5);
    // A match noted during one turn is read back after the next SetupTurn. The second pass makes
    // no match and must read false, so the note lasts for one turn only.
    for (bool matched : {true, false}) {
        if (matched) player->HasMatched();
        player->EndTurn();
        EXPECT_FALSE(player->IsFirstTurn());
        player->SetupTurn();
        EXPECT_EQ(player->HasMatchedLastTurn(), matched);
    }
}

TEST_F(PlayerTurnTest, TheComputerNeverWinsOnTheTutorialBoard) {
    player->setWinThreshold(10);
    // Reaching the threshold exactly is enough to win.
    player->Score().Add(10);
    EXPECT_TRUE(player->DidWin());
    auto* board = world.createObject("Board")->addComponent<app::VirtualGridTutorial>();
    // The player sees the board through the match its turn cycle runs in.
    app::PlayerManager turns;
    turns.setMatch(&match);
    // The player finds the board by way of its manager and that manager's match, so both links
    // must be in place before the board is set.
    turns.setTurnOwner(player);
    match.board.set(board);
    player->setControlType(app::Player::PlayerControlType::AI);
    EXPECT_FALSE(player->DidWin());
    // With the board destroyed the exception ends, and the same score wins again for the computer.
    world.destroyImmediate(&board->gameObject());
    EXPECT_TRUE(player->DidWin());
}

}  // namespace
