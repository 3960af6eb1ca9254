/*
 * A grid action is a batch of tile actions that start together and finish together. Each tile
 * queues its actions, so a batch waits until all its tiles are free, then starts its members in a
 * fixed order and adds its score. The tests build batches by hand, call Start() and finish single
 * actions with DispatchFinish(), so the model writes of the fixture's finish() are left out.
 */
#include "app/grid/GridAction.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/recipes/Recipe.h"

namespace board_test {
namespace {

using app::GridAction;
using app::VirtualTile;

class GridActionTest : public BoardFixture {
public:
    GridActionTest() { setRows({"DMGV", "MGVD", "GVDM", "VDMG", "DMGV", "MGVD"}); }

    // The cell must hold a tile. The action is made through the board so that the recording view
    // sees it start.
    CellComponentActionPtr make(GridIndex at, CellComponentActionType type) {
        return board->MakeAction(board->TileAt(at), type);
    }
};

TEST_F(GridActionTest, EmptyGridActionFinishesInsideStart) {
    auto action = std::make_shared<GridAction>();
    int finishes = 0;
    // Added before Start(), because an empty batch ends inside that call and a later handler would
    // miss it.
    action->AddFinish([&] { ++finishes; });
    action->Start();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(action->finished());
}

TEST_F(GridActionTest, SecondGridActionOnATileWaitsForTheFirst) {
    auto first = std::make_shared<GridAction>();
    auto second = std::make_shared<GridAction>();
    auto a1 = make({0, 0}, CellComponentActionType::Match);
    auto b1 = make({0, 0}, CellComponentActionType::Drop);
    // This tile is free, yet its action has to wait, because the other action of its batch is
    // queued behind a1 on (0, 0).
    auto b2 = make({1, 0}, CellComponentActionType::Drop);
    first->AddComponentAction(a1);
    second->AddComponentAction(b1);
    second->AddComponentAction(b2);
    first->Start();
    second->Start();
    EXPECT_TRUE(a1->started());
    EXPECT_FALSE(b1->started());
    EXPECT_FALSE(b2->started()) << "a batch starts only when all of its actions are primed";
    EXPECT_TRUE(board->TileAt({0, 0})->Locked());

    int firstDone = 0;
    first->AddFinish([&] { ++firstDone; });
    // One call does it all: a1 ends, the first batch ends with it, the tile's queue moves on to b1
    // and the second batch starts.
    a1->DispatchFinish();
    EXPECT_EQ(firstDone, 1);
    EXPECT_TRUE(b1->started());
    EXPECT_TRUE(b2->started());
}

TEST_F(GridActionTest, PlayingOrderIsDropsThenSpawnsByRowThenTheRestInPrimedOrder) {
    auto action = std::make_shared<GridAction>();
    // Primed in the order added: Drop rows 3, 1, 1; Spawn rows 5, 4; a Match.
    auto drop3 = make({0, 3}, CellComponentActionType::Drop);
    auto drop1a = make({0, 1}, CellComponentActionType::Drop);
    auto drop1b = make({1, 1}, CellComponentActionType::Drop);
    auto spawn5 = make({0, 5}, CellComponentActionType::Spawn);
    auto spawn4 = make({0, 4}, CellComponentActionType::Spawn);
    auto match = make({2, 2}, CellComponentActionType::Match);
    for (const auto& a : {drop3, drop1a, drop1b, spawn5, spawn4, match})
        action->AddComponentAction(a);
    action->Start();
    // Drops go from the lowest row up, so 1, 1, 3, and the two in row 1 keep the order they were
    // added in. Spawns follow with rows 4 and 5, and the match comes last although its row is
    // lower than theirs.
    const std::vector<CellComponentActionPtr> expected{drop1a, drop1b, drop3,
                                                       spawn4, spawn5, match};
    EXPECT_EQ(view.started, expected);
}

TEST_F(GridActionTest, ScoreIsAddedWhenTheBatchStartsWithAComboTextForCascades) {
    struct Case {
        float score;
        bool cascade;
        std::size_t texts;
    } cases[] = {{0, true, 0}, {60, false, 1}, {45, true, 2}};
    for (const Case& c : cases) {
        view.floatingTexts.clear();
        owner->Score().Reset();
        auto action = std::make_shared<GridAction>();
        board->AddGridAction(action);
        auto a = make({0, 0}, CellComponentActionType::Match);
        action->AddComponentAction(a);
        action->SetScoreAndPosition(c.score, c.cascade, {1, 2});
        action->Start();
        // The action is still playing here, so the score can't have waited for its end.
        EXPECT_EQ(owner->Score().Total(), c.score);
        ASSERT_EQ(view.floatingTexts.size(), c.texts) << c.score;
        if (c.texts > 0) {
            EXPECT_EQ(view.floatingTexts[0].first, std::to_string(int(c.score)));
        }
        if (c.texts > 1) {
            EXPECT_EQ(view.floatingTexts[1], std::make_pair(std::string("0"), true));
        }
        // Emptied once added, so the same points can't be counted again when the batch ends.
        EXPECT_EQ(action->scoreToAdd(), 0);
        a->DispatchFinish();
        // The batch was entered in the board's list by hand and is taken out by hand, so each case
        // starts without the one before.
        board->RemoveGridAction(action.get());
    }
}

TEST_F(GridActionTest, AWinSeenAtTheStartLocksInputBeforeTheAnimationsEnd) {
    // The 60 points added at the start pass this threshold at once.
    owner->setWinThreshold(50);
    int disabled = 0;
    auto id = app::Recipe::DisableRecipeButtons.subscribe([&] { ++disabled; });
    auto action = std::make_shared<GridAction>();
    board->AddGridAction(action);
    auto a = make({0, 0}, CellComponentActionType::Match);
    action->AddComponentAction(a);
    action->SetScoreAndPosition(60, false, {});
    action->Start();
    // Shows that the lock below was set while the animation was still running.
    EXPECT_FALSE(a->finished());
    EXPECT_EQ(view.inputLocks, std::vector<bool>{true});
    EXPECT_EQ(disabled, 1);
    // The event is static and outlives the test, while its handler refers to a local counter, so
    // the subscription has to end here.
    id.reset();
}

TEST_F(GridActionTest, ATileIsLockedWhileItsQueueHoldsAnAction) {
    auto action = std::make_shared<GridAction>();
    auto a = make({1, 1}, CellComponentActionType::Match);
    action->AddComponentAction(a);
    action->Start();
    const auto tile = board->TileAt({1, 1});
    EXPECT_TRUE(tile->Locked());
    a->DispatchFinish();
    EXPECT_FALSE(tile->Locked());
    // The flag locks the tile by itself, with nothing in its queue.
    tile->ForceLocked = true;
    EXPECT_TRUE(tile->Locked());
}

}  // namespace
}  // namespace board_test
