/*
 * Checks the small state queries that swaps and matches depend on: when a tile is locked, when a
 * block counts as none, what lies outside the board and when a new action may start. Pending work
 * is tracked in two ways, as actions registered on the board and as a queue on each tile, and the
 * tests drive the two separately.
 */
#include "app/grid/VirtualCell.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/log.h"

namespace board_test {
namespace {

// Meat is locked only through the flag, while blank and drop tiles are locked by their kind even
// with the flag off.
TEST(VirtualCellTest, LockedKindsAndFlags) {
    struct Case {
        TileType type;
        bool forceLocked;
        bool locked;
    } cases[] = {{TileType::TileMeat, false, false},
                 {TileType::TileMeat, true, true},
                 {TileType::TileBlank, false, true},
                 {TileType::TileSinglePlayerDrop, false, true},
                 {TileType::TileSpecialNoMatch, false, false}};
    for (const Case& c : cases) {
        app::VirtualTile tile(c.type, {0, 0});
        tile.ForceLocked = c.forceLocked;
        EXPECT_EQ(tile.Locked(), c.locked) << static_cast<int>(c.type);
    }
}

// EMPTY is still a block object and counts as a block; of the kinds listed, jelly alone reads as
// none.
TEST(VirtualCellTest, JellyCountsAsNoBlock) {
    for (BlockType type : {BlockType::ICE, BlockType::LOCK, BlockType::CONCRETE, BlockType::JELLY,
                           BlockType::EMPTY}) {
        app::VirtualCell cell;
        EXPECT_TRUE(cell.IsBlockNull());
        cell.virtualBlock = std::make_shared<app::VirtualBlock>(type, GridIndex{0, 0});
        EXPECT_EQ(cell.IsBlockNull(), type == BlockType::JELLY) << app::BlockTypeName(type);
    }
}

class BoardQueriesTest : public BoardFixture {};

TEST_F(BoardQueriesTest, CellsOutsideTheBoardAreNone) {
    setRows({"DMG", "GVD"});
    // The board is 3 wide and 2 high, so x = 3 and y = 2 are the first indexes past its edges.
    for (GridIndex off : {GridIndex{-1, 0}, GridIndex{3, 0}, GridIndex{0, 2}})
        EXPECT_EQ(board->GetVirtualCellAt(off), nullptr);
    // The last string opens with the grain tile, which shows that rows are listed from the top and
    // (0, 0) is the bottom left.
    EXPECT_EQ(board->GetVirtualCellAt(0, 0)->virtualTile->Type, TileType::TileGrain);
}

TEST_F(BoardQueriesTest, ReadyForNewActionWaitsForTheRegistryAndTheRecipeQueue) {
    setRows({"DMG", "GVD"});
    // This holds a callable, not a result, so each call below looks at the state afresh.
    const auto ready = board->ReadyForNewAction();
    EXPECT_TRUE(ready());
    view.recipeQueued = true;
    EXPECT_FALSE(ready());
    view.recipeQueued = false;
    auto action = std::make_shared<app::GridAction>();
    board->AddGridAction(action);
    EXPECT_FALSE(ready());
    board->RemoveGridAction(action.get());
    // A second removal of the same action must be harmless and leave the board ready.
    board->RemoveGridAction(action.get());
    EXPECT_TRUE(ready());
}

TEST_F(BoardQueriesTest, ASecondBoardIsRefusedAsTheInstance) {
    eng::LogCapture log;
    auto* second = world.createObject("Another")->addComponent<app::VirtualGrid>();
    EXPECT_EQ(app::VirtualGrid::Instance(), board);
    EXPECT_TRUE(
        log.contains("Creating a new instance of VirtualGrid when an instance already exists!"));
    // Destroying the refused board must not clear the instance, which is still the first one.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(app::VirtualGrid::Instance(), board);
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// The busy count answers "is any queue non-empty" without a scan: it must
// follow queues through finishes, second actions and abandonment.
TEST_F(BoardQueriesTest, TheBusyCountFollowsTheQueuesOfTilesAndBlocks) {
    setRows({"DMG", "GVD"});
    // The count is static and shared by all components, so the test measures from its starting
    // value.
    const int before = app::VirtualCellComponent::BusyCount();
    const auto tile = board->TileAt({0, 0});
    auto first = board->MakeAction(tile, CellComponentActionType::Match);
    auto second = board->MakeAction(tile, CellComponentActionType::Drop);
    auto other = board->MakeAction(board->TileAt({1, 0}), CellComponentActionType::Match);
    tile->AddTileAction(first);
    tile->AddTileAction(second);
    board->TileAt({1, 0})->AddTileAction(other);
    EXPECT_EQ(app::VirtualCellComponent::BusyCount(), before + 2) << "two tiles, three actions";
    first->DispatchFinish();
    EXPECT_EQ(app::VirtualCellComponent::BusyCount(), before + 2) << "the second still queued";
    second->DispatchFinish();
    EXPECT_EQ(app::VirtualCellComponent::BusyCount(), before + 1);
    // Empties the queue without finishing its action, which must lower the count just the same.
    board->TileAt({1, 0})->abandonActions();
    EXPECT_EQ(app::VirtualCellComponent::BusyCount(), before);
}

}  // namespace
}  // namespace board_test
