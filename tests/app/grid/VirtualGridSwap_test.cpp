/*
 * Follows swaps from the swipe to the end of play on the plain, online and tutorial boards. A
 * refused swipe on the plain board only nudges the pressed tile, while an accepted one spends a
 * move at once and starts two Swap actions. The tiles change cells in the model when those actions
 * finish in settle, and the match check comes after that. makeBoard puts another kind of board in
 * place, so the rows are set after it. Received swaps come in through a network event and pass a
 * check of their own.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/network/NetworkHub.h"
#include "engine/log.h"

namespace board_test {
namespace {

using pw::INPUT_TYPE;

class SwapTest : public BoardFixture {
public:
    // No three in a line anywhere, and none after any single swap of (1, 1).
    void plainBoard() { setRows({"DMGV", "GVDM", "DMGV", "GVDM"}); }
};

TEST_F(SwapTest, RefusedSwipesOnlyNudgeAndCostNothing) {
    struct Case {
        const char* name;
        GridIndex pressed;
        INPUT_TYPE direction;
        // Read only when block is not NONE; the other cases fill it with (-1, -1).
        GridIndex blockAt;
        BlockType block;
    } cases[] = {
        {"left edge", {0, 1}, INPUT_TYPE::SWIPE_LEFT, {-1, -1}, BlockType::NONE},
        {"bottom row", {1, 0}, INPUT_TYPE::SWIPE_DOWN, {-1, -1}, BlockType::NONE},
        {"right edge", {3, 1}, INPUT_TYPE::SWIPE_RIGHT, {-1, -1}, BlockType::NONE},
        {"top row", {1, 3}, INPUT_TYPE::SWIPE_UP, {-1, -1}, BlockType::NONE},
        {"not a swipe", {1, 1}, INPUT_TYPE::MOUSE_L, {-1, -1}, BlockType::NONE},
        {"neighbour under ice", {1, 1}, INPUT_TYPE::SWIPE_RIGHT, {2, 1}, BlockType::ICE},
        {"neighbour locked", {1, 1}, INPUT_TYPE::SWIPE_RIGHT, {2, 1}, BlockType::LOCK},
        {"pressed under concrete", {1, 1}, INPUT_TYPE::SWIPE_RIGHT, {1, 1}, BlockType::CONCRETE},
    };
    for (const Case& c : cases) {
        plainBoard();
        if (c.block != BlockType::NONE) setBlock(c.blockAt, c.block);
        view.nudges.clear();
        board->TrySwapTiles(c.direction, c.pressed);
        // Exactly one nudge, and on the pressed cell even when the neighbour is what blocks the
        // swap.
        EXPECT_EQ(view.nudges, std::vector<GridIndex>{c.pressed}) << c.name;
        EXPECT_EQ(owner->MoveActionsAvailable(), 3) << c.name;
        EXPECT_FALSE(board->HasGridActions()) << c.name;
    }
}

TEST_F(SwapTest, BusyBlankDropAndEmptyCellsAreNotSwapped) {
    struct Case {
        const char* name;
        // Changes the neighbour at (2, 1), the cell that (1, 1) would swap with, on a board that
        // is rebuilt for each case.
        void (*prepare)(SwapTest&);
    } cases[] = {
        {"jelly allows",
         [](SwapTest& t) {
             t.setBlock({2, 1}, BlockType::JELLY);
         }},
        {"force locked",
         [](SwapTest& t) {
             t.board->TileAt({2, 1})->ForceLocked = true;
         }},
        {"blank",
         [](SwapTest& t) {
             t.board->TileAt({2, 1})->Type = TileType::TileBlank;
         }},
        {"drop item",
         [](SwapTest& t) {
             t.board->TileAt({2, 1})->Type = TileType::TileSinglePlayerDrop;
         }},
        {"empty cell",
         [](SwapTest& t) {
             t.board->ClearTileAt({2, 1});
         }},
    };
    for (const Case& c : cases) {
        plainBoard();
        c.prepare(*this);
        // Jelly does not count as a block, so this is the one case where the swap stays valid.
        const bool allowed = std::string(c.name) == "jelly allows";
        EXPECT_EQ(board->IsSwapValid(INPUT_TYPE::SWIPE_RIGHT, {1, 1}), allowed) << c.name;
    }
    plainBoard();
    // The right-hand neighbour (0, 0) is on the board, so this fails only if the pressed cell is
    // checked too.
    EXPECT_FALSE(board->IsSwapValid(INPUT_TYPE::SWIPE_RIGHT, {-1, 0}));
}

TEST_F(SwapTest, ASwapWithoutMatchIsSpentAndKept) {
    plainBoard();
    board->TrySwapTiles(INPUT_TYPE::SWIPE_RIGHT, {1, 1});
    // The neighbour's action comes first: the tile at (2, 1) is sent to (1, 1), and params.index
    // holds where it goes.
    ASSERT_EQ(view.started.size(), 2u);
    EXPECT_EQ(view.started[0]->type, CellComponentActionType::Swap);
    EXPECT_EQ(view.started[0]->VirtualComponent()->Index, (GridIndex{2, 1}));
    EXPECT_EQ(view.started[0]->params.index, (GridIndex{1, 1}));
    EXPECT_EQ(owner->MoveActionsAvailable(), 2);
    EXPECT_TRUE(board->HasGridActions());
    EXPECT_EQ(at({1, 1}), 'M') << "the model moves the tiles only when the swap has played";
    settle();
    EXPECT_EQ(at({1, 1}), 'G');
    EXPECT_EQ(at({2, 1}), 'M');
    EXPECT_EQ(board->TileAt({2, 1})->Index, (GridIndex{2, 1}));
    EXPECT_FALSE(board->HasGridActions());
    // No run was formed, so the match check ends in the idle step, and the tiles stay swapped.
    EXPECT_EQ(view.idleChecks, 1);
    EXPECT_EQ(view.inputLocks, (std::vector<bool>{true, false}));
}

TEST_F(SwapTest, TheMatchCheckTakesTheCellTheTileMovedIntoFirst) {
    // Pressed (0, 0) meat moves right into (1, 0), next to two meats.
    setRows({"DGVD", "GVDG", "VDGV", "MDMM"});
    // The bottom row M D M M becomes D M M M, a run from (1, 0) to (3, 0).
    board->TrySwapTiles(INPUT_TYPE::SWIPE_RIGHT, {0, 0});
    settle(2);
    // Two swaps and three matches make five, and their order in made shows which cell was checked
    // first.
    ASSERT_GE(view.made.size(), 5u);
    // After the two swaps: three Match actions, the first on the moved-into cell.
    EXPECT_EQ(view.made[2]->type, CellComponentActionType::Match);
    EXPECT_EQ(view.made[2]->VirtualComponent()->Index, (GridIndex{1, 0}));
}

TEST_F(SwapTest, OnlineBoardSendsTheLocalSwapBeforePerformingIt) {
    auto* pvp = makeBoard<app::VirtualGridPvp>();
    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    std::vector<std::string> sent;
    // Runs inside TrySwapTiles, so the check on grid actions sees the board at the moment of
    // sending. The code and the JSON are joined to be compared as one string.
    hub->sendMatchState = [&](std::int32_t op, const std::string& json) {
        sent.push_back(std::to_string(op) + json);
        EXPECT_FALSE(board->HasGridActions()) << "sent before the swap starts";
    };
    plainBoard();
    pvp->TrySwapTiles(INPUT_TYPE::SWIPE_UP, {1, 1});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"(3000{"fromIndex":{"x":1,"y":1},"toIndex":{"x":1,"y":2},"inputType":17})");

    // The first swap is settled so that only the change of turn can stop the next swipe. That
    // swipe is dropped without even the nudge a refused one gets.
    owner->setIsLocal(false);
    settle();
    pvp->TrySwapTiles(INPUT_TYPE::SWIPE_UP, {1, 1});
    EXPECT_EQ(sent.size(), 1u) << "not the local player's turn: nothing";
    EXPECT_TRUE(view.nudges.empty());
}

TEST_F(SwapTest, AReceivedSwapIsCheckedThenPerformedEvenOnBusyTiles) {
    makeBoard<app::VirtualGridPvp>();
    plainBoard();
    eng::LogCapture log;
    struct Case {
        GridIndex from, to;
    } refused[] = {{{1, 1}, {3, 1}}, {{0, 0}, {-1, 0}}, {{3, 3}, {4, 3}}, {{1, 1}, {1, 1}}};
    // The cells are two apart, off the left edge, off the right edge, and the same cell twice.
    // Each refusal writes one log line and starts nothing.
    for (const Case& c : refused)
        app::NetworkHub::OnMoveSwap.raise(app::MoveSwapData(c.from, c.to, INPUT_TYPE::SWIPE_UP));
    EXPECT_FALSE(board->HasGridActions());
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.containsPart("Refused a received swap"));

    // The same lock makes a local swipe invalid. Refusing the received move as well would leave
    // the two players' boards different, so it is performed and spends a move, 3 to 2.
    board->TileAt({2, 1})->ForceLocked = true;
    app::NetworkHub::OnMoveSwap.raise(app::MoveSwapData({1, 1}, {2, 1}, INPUT_TYPE::SWIPE_RIGHT));
    EXPECT_TRUE(board->HasGridActions()) << "a locked tile does not refuse the other phone's move";
    EXPECT_EQ(owner->MoveActionsAvailable(), 2);
}

TEST_F(SwapTest, TutorialBoardRaisesTheTutorialStepAfterEachSwap) {
    auto* tutorial = makeBoard<app::VirtualGridTutorial>();
    tutorial->savedStep = [] { return app::TUTORIAL_STEP::GAMEPLAY_BASICS; };
    int steps = 0;
    auto id = app::VirtualGridTutorial::MoveToNextTutorialStep.subscribe([&] { ++steps; });
    plainBoard();
    tutorial->TrySwapTiles(INPUT_TYPE::SWIPE_RIGHT, {1, 1});
    settle();
    EXPECT_EQ(steps, 1);
    // Running out of moves is silent too, unlike a swipe refused because of its cells.
    owner->setMoveActionsAvailable(0);
    tutorial->TrySwapTiles(INPUT_TYPE::SWIPE_RIGHT, {1, 1});
    EXPECT_TRUE(view.nudges.empty());
    EXPECT_FALSE(board->HasGridActions()) << "no moves left: nothing";
    // Unsubscribes while steps is still alive, as the event is static and the handler holds a
    // reference to the counter.
    id.reset();
}

}  // namespace
}  // namespace board_test
