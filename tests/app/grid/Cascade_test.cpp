/*
 * A cascade is a group of three that the refill plants on purpose, paid for from a budget on the
 * board. The tests go from the parts to the whole: how a candidate group is named and sorted,
 * which candidates are collected for some empty cells, and what DropTiles() does with the budget.
 * The board's class and the end of the match can switch planting off. One test calls Cascade()
 * directly to control the random draw.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/grid/VirtualGridKinds.h"
#include "engine/log.h"

namespace board_test {
namespace {

class CascadeTest : public BoardFixture {};

// Occupied and empty cells are sorted apart and then joined, so (12, 3) stays ahead of (9, 11)
// although row 11 is higher.
TEST_F(CascadeTest, KeysListTheKindThenOccupiedThenEmptyCellsTopRowFirst) {
    const app::CascadeData c(TileType::TileMeat, {{2, 7}}, {{3, 7}, {4, 7}});
    EXPECT_EQ(c.Key, "TileMeat(2, 7)(3, 7)(4, 7)");
    const app::CascadeData v(TileType::TileVeg, {}, {{1, 2}, {1, 4}, {1, 3}});
    EXPECT_EQ(v.Key, "TileVeg(1, 4)(1, 3)(1, 2)");
    const app::CascadeData wide(TileType::TileDairy, {{12, 3}}, {{10, 3}, {9, 11}});
    EXPECT_EQ(wide.Key, "TileDairy(12, 3)(9, 11)(10, 3)") << "numbers of two digits";
}

// Rows are compared by y alone. Cells of one row keep the order they came in, which the next test
// depends on.
TEST_F(CascadeTest, SortingIndicesKeepsRowsFromTheTopAndEqualRowsInOrder) {
    std::vector<GridIndex> indices{{2, 5}, {0, 7}, {4, 5}};
    app::SortByComparer(indices);
    EXPECT_EQ(indices, (std::vector<GridIndex>{{0, 7}, {2, 5}, {4, 5}}));
}

TEST_F(CascadeTest, AHorizontalGroupFoundFromTwoEmptyCellsIsRecordedTwice) {
    // Top row: (1, 7) veg, (2, 7) meat, (3, 7) and (4, 7) empty, (5, 7) veg.
    setRows({"DVM..V", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV"});
    const auto found = board->CollectCascadeCandidates({{3, 7}, {4, 7}});
    std::vector<std::string> meat;
    // The veg at (5, 7) could close a group over the same two cells, so other kinds are filtered
    // out.
    for (const auto& c : found)
        if (c->tileType == TileType::TileMeat) meat.push_back(c->Key);
    // The search from (3, 7) lists 3 before 4 and the one from (4, 7) lists 4 before 3. The keys
    // differ, so both entries stay, and this group has two chances in the draw.
    EXPECT_EQ(meat, (std::vector<std::string>{"TileMeat(2, 7)(3, 7)(4, 7)",
                                              "TileMeat(2, 7)(4, 7)(3, 7)"}));
}

TEST_F(CascadeTest, ABudgetPlantsOneGroupThatTheNextCheckFinds) {
    setRows({"DVM..V", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV"});
    board->SetCascadeComboCount(1);
    // Both cells are in the top row, so no tile can fall into them and both must be filled with
    // new ones.
    board->DropTiles({{3, 7}, {4, 7}});
    EXPECT_EQ(board->CascadeComboCount(), 0);
    const TileType a = board->TileAt({3, 7})->Type, b = board->TileAt({4, 7})->Type;
    // Meat from the left or veg from the right may be drawn; either gives two equal tiles.
    EXPECT_EQ(a, b) << "both cells got the planted kind";
}

TEST_F(CascadeTest, WithoutACandidateTheBudgetUnitIsSpentAndNothingPlanted) {
    // Two columns and two rows leave no room for a run of three in either direction.
    setRows({"..", "GV"});
    eng::LogCapture log;
    board->SetCascadeComboCount(1);
    board->DropTiles({{0, 1}});
    EXPECT_TRUE(log.contains("No possible cascades.")) << "no group of three possible";
    EXPECT_EQ(board->CascadeComboCount(), 0) << "the unit is spent anyway";
}

TEST_F(CascadeTest, TheTutorialBoardAndAnEndedMatchPlantNothing) {
    for (bool tutorial : {true, false}) {
        if (tutorial) makeBoard<app::VirtualGridTutorial>();
        manager.setIsMatchEnd(!tutorial);
        setRows({"DVM..V", "GVDMGV"});
        board->SetCascadeComboCount(2);
        board->DropTiles({{3, 1}, {4, 1}});
        // An untouched budget shows that planting was not even tried, since a try costs a unit
        // even without a candidate.
        EXPECT_EQ(board->CascadeComboCount(), 2) << tutorial;
        settle();
    }
}

// A board answers for its own kind, whichever board the scene knows: a
// tutorial board beside the scene's plain one still plants nothing.
TEST_F(CascadeTest, ATutorialBoardBesideTheScenesBoardPlantsNothing) {
    eng::LogCapture log;  // a second board is logged as a second instance
    auto* tutorial = world.createObject("Tutorial")->addComponent<app::VirtualGridTutorial>();
    tutorial->SetView(&view);
    installMatch(*tutorial);
    // The fixture's board must still be the scene's instance here, or the test would not tell the
    // two boards apart.
    ASSERT_EQ(app::VirtualGrid::Instance(), board);
    app::BoardLevel level;
    level.width = 6;
    level.height = 2;
    // The rows are set by hand because setRows() writes to the fixture's board.
    tutorial->ResetCells(level);
    const char* rows[] = {"DVM..V", "GVDMGV"};
    // The text has the top row first, so y = 1 reads rows[0].
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            if (const char c = rows[1 - y][x]; c != '.')
                tutorial->GetVirtualCellAt(x, y)->virtualTile =
                    std::make_shared<app::VirtualTile>(kindOf(c), GridIndex{x, y});
    tutorial->SetCascadeComboCount(2);
    tutorial->DropTiles({{3, 1}, {4, 1}});
    EXPECT_EQ(tutorial->CascadeComboCount(), 2);
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

TEST_F(CascadeTest, ADrawOfExactlyOneTakesTheLastCandidateLikeAClampedIndex) {
    constexpr std::int32_t kDrawsOne = 45040042;  // the next draw is exactly 1.0
    setRows({"DVM..V", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV"});
    std::vector<GridIndex> fill{{3, 7}, {4, 7}};
    const auto candidates = board->CollectCascadeCandidates(fill);
    // With a single candidate every index would lead to the last one and prove nothing.
    ASSERT_GE(candidates.size(), 2u);
    const auto& last = *candidates.back();
    board->SetCascadeComboCount(1);
    // Seeded right before the call so that the pick gets this draw. For n candidates, 1.0 times n
    // is n, one past the end, and must become n - 1.
    pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kDrawsOne);
    std::vector<app::VirtualTilePtr> planted;
    std::vector<int> columns;
    board->Cascade(fill, planted, columns);
    ASSERT_EQ(planted.size(), last.emptyIndices.size());
    for (const auto& tile : planted)
        EXPECT_EQ(tile->Type, last.tileType);
}

}  // namespace
}  // namespace board_test
