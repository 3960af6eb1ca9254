/*
 * Calls AddTilesFromSpecialMatch directly to see which tiles a special takes and in what order,
 * then runs CheckMatchesOnCells to see how that mixes with ordinary runs, prices and customer
 * requests. Taken tiles are appended to one list that also tells what is taken already, so a run
 * found earlier goes in first and is not taken twice. Tests about drawing compare the state of the
 * random session, because one extra draw would shift every later one.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "pw/random/SeededRandom.h"

namespace board_test {
namespace {

using app::SpecialTileType;
using app::VirtualTilePtr;

const std::vector<std::string> kSpecialsFiller{"DMGVDM", "GVDMGV", "DMGVDM",
                                               "GVDMGV", "DMGVDM", "GVDMGV"};

class SpecialsTest : public BoardFixture {
public:
    SpecialsTest() { setRows(kSpecialsFiller); }

    // Takes the run by value, so the caller's list stays as it was. The result begins with the
    // tiles passed in, then the fired tile, then the rest in the order they were taken.
    std::vector<GridIndex> fire(GridIndex at, std::vector<VirtualTilePtr> matched = {}) {
        std::vector<int> columns, rows;
        board->AddTilesFromSpecialMatch(board->TileAt(at), matched, columns, rows);
        std::vector<GridIndex> out;
        for (const auto& t : matched)
            out.push_back(t->Index);
        return out;
    }
};

TEST_F(SpecialsTest, BurstSpiralFromTheCornerTakesEightInRingOrder) {
    setSpecial({0, 0}, SpecialTileType::Burst);
    // Only three cells of the first ring lie on the board, so the second ring gives five more: 3 +
    // 5 = 8 after the burst itself. Each ring runs clockwise from its top side, and cells off the
    // board are passed over.
    const std::vector<GridIndex> expected{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 2},
                                          {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    EXPECT_EQ(fire({0, 0}), expected);
}

TEST_F(SpecialsTest, BurstInARowMakesUpTakenNeighboursFromTheNextRing) {
    setSpecial({2, 2}, SpecialTileType::Burst);
    const std::vector<VirtualTilePtr> run{board->TileAt({1, 2}), board->TileAt({3, 2})};
    // The run already holds two of the eight neighbours. The first ring gives the other six, and
    // (1, 4) and (2, 4) make up the eight: 2 passed in + 1 burst + 8 = 11.
    const std::vector<GridIndex> expected{{1, 2}, {3, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 1},
                                          {2, 1}, {1, 1}, {1, 3}, {1, 4}, {2, 4}};
    EXPECT_EQ(fire({2, 2}, run), expected);
}

TEST_F(SpecialsTest, SweepsChainDepthFirstAndSweepALineOnce) {
    // The count includes the fired tile. A line is 6 tiles, and a row with a crossing column is 6
    // + 6 - 1 = 11. A second horizontal adds nothing, as its row is swept already, and a cross is
    // passed over, leaving 5.
    struct Case {
        const char* name;
        std::vector<std::pair<GridIndex, SpecialTileType>> specials;
        std::size_t taken;
    } cases[] = {
        {"a row", {{{2, 2}, SpecialTileType::Horizontal}}, 6},
        {"a column", {{{2, 2}, SpecialTileType::Vertical}}, 6},
        {"a row holding a vertical",
         {{{1, 3}, SpecialTileType::Horizontal}, {{4, 3}, SpecialTileType::Vertical}},
         11},
        {"two horizontals in a row",
         {{{1, 3}, SpecialTileType::Horizontal}, {{4, 3}, SpecialTileType::Horizontal}},
         6},
        {"a cross in the row is skipped",
         {{{1, 3}, SpecialTileType::Horizontal}, {{4, 3}, SpecialTileType::Cross}},
         5},
        {"a square in the row only pops",
         {{{1, 3}, SpecialTileType::Horizontal}, {{4, 3}, SpecialTileType::Square}},
         6},
    };
    for (const Case& c : cases) {
        // Starts from a fresh board, or specials left by the case before could join the chain.
        setRows(kSpecialsFiller);
        for (const auto& [at, kind] : c.specials)
            setSpecial(at, kind);
        const auto taken = fire(c.specials.front().first);
        EXPECT_EQ(taken.size(), c.taken) << c.name;
    }
    // Depth first: the vertical at (4, 3) sweeps its column before (5, 3).
    setRows(kSpecialsFiller);
    // (1, 3), (0, 3), (2, 3) and (3, 3) fill indexes 0 to 3 and the vertical is index 4. The other
    // five tiles of its column take 5 to 9, and (5, 3) comes last at index 10.
    setSpecial({1, 3}, SpecialTileType::Horizontal);
    setSpecial({4, 3}, SpecialTileType::Vertical);
    const auto taken = fire({1, 3});
    ASSERT_EQ(taken.size(), 11u);
    EXPECT_EQ(taken[4], (GridIndex{4, 3}));
    EXPECT_EQ(taken[5], (GridIndex{4, 0}));
    EXPECT_EQ(taken.back(), (GridIndex{5, 3}));
}

TEST_F(SpecialsTest, BusyTilesAreLeftAloneButForceLockedOnesAreTaken) {
    setSpecial({2, 2}, SpecialTileType::Horizontal);
    // The started action is what makes (0, 2) busy, while (1, 2) only carries the lock flag. The
    // row therefore gives 6 - 1 = 5 tiles.
    auto action = std::make_shared<app::GridAction>();
    action->AddComponentAction(
        board->MakeAction(board->TileAt({0, 2}), CellComponentActionType::Match));
    action->Start();
    board->TileAt({1, 2})->ForceLocked = true;
    const auto taken = fire({2, 2});
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_FALSE(ContainsIndex(taken, {0, 2}));
    EXPECT_TRUE(ContainsIndex(taken, {1, 2}));
}

TEST_F(SpecialsTest, AHorizontalCaughtInAColumnRunSweepsItsRowAndMakesNoSpecial) {
    for (int y : {1, 2, 3})
        board->GetVirtualCellAt(3, y)->virtualTile =
            std::make_shared<app::VirtualTile>(TileType::TileCandy, GridIndex{3, y});
    // Must follow the loop, which puts new tiles in these cells and would wipe out the special.
    setSpecial({3, 2}, SpecialTileType::Horizontal);
    float score = 0;
    // The checked cell is the end of the run, so the horizontal fires just by being part of it. A
    // plain run of three would give 30; here one tile counts 25 and seven count 10, 95 in all.
    board->CheckMatchesOnCells({{3, 1}}, score, false, true, nullptr, true);
    int matches = 0, converts = 0;
    for (const auto& a : view.made) {
        matches += a->type == CellComponentActionType::Match;
        converts += a->type == CellComponentActionType::ConvertSpecial;
    }
    EXPECT_EQ(matches, 8) << "row 2 (6) + the two other run tiles";
    EXPECT_EQ(converts, 0);
    EXPECT_EQ(score, 25 + 7 * 10) << "priced tile by tile";
}

TEST_F(SpecialsTest, MiddleIndexDrawsOnlyWhenTheLowerMiddleCellIsBlocked) {
    EXPECT_EQ(board->GetMiddleIndex({{2, 3}, {3, 3}, {4, 3}}, true, true), (GridIndex{2, 3}));
    const std::vector<GridIndex> four{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
    // Kept until the end of the test: the final state must be one step from this value, which
    // shows that the calls before the last drew nothing.
    const auto seed = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    EXPECT_EQ(board->GetMiddleIndex(four, true, true), (GridIndex{2, 3}));
    EXPECT_EQ(pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID), seed);
    setBlock({4, 3}, BlockType::ICE);
    EXPECT_EQ(board->GetMiddleIndex(four, true, true), (GridIndex{4, 3})) << "B holds a block";
    setBlock({3, 3}, BlockType::JELLY);
    EXPECT_EQ(board->GetMiddleIndex(four, true, true), (GridIndex{3, 3})) << "A holds jelly";
    // With ice on both middle cells neither is preferred, so a draw decides. Either cell is
    // accepted, and the state check below is the exact one.
    setBlock({3, 3}, BlockType::ICE);
    const GridIndex drawn = board->GetMiddleIndex(four, true, true);
    EXPECT_TRUE(drawn == (GridIndex{3, 3}) || drawn == (GridIndex{4, 3}));
    std::int32_t next = 0;
    pw::SeededRandom::step(seed, next);
    EXPECT_EQ(pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID), next) << "one draw";
}

TEST_F(SpecialsTest, ServeMealsKeepsTheSpecialButItsTilesPop) {
    for (int x = 0; x < 4; ++x)
        board->GetVirtualCellAt(x, 2)->virtualTile =
            std::make_shared<app::VirtualTile>(TileType::TileCandy, GridIndex{x, 2});
    // Makes the customer ask for candy, the kind in the row. The hook is static, so it is cleared
    // once the objective is added, or it would reach into later tests.
    app::Score::customerDraw = [](int) { return static_cast<int>(TileType::TileCandy); };
    owner->Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::ServeMeals, 3);
    app::Score::customerDraw = nullptr;
    ASSERT_EQ(owner->Score().GetCurrentCustomerRequest(), TileType::TileCandy);
    float score = 0;
    board->CheckMatchesOnCells({{1, 2}}, score, false, true, nullptr, true);
    int matches = 0, tweens = 0, converts = 0;
    for (const auto& a : view.made) {
        matches += a->type == CellComponentActionType::Match;
        tweens += a->type == CellComponentActionType::TweenToSpecial;
        converts += a->type == CellComponentActionType::ConvertSpecial;
    }
    // A row of four otherwise tweens three tiles into the special. Here those three are matched
    // instead, so the four cells give 1 conversion and 3 matches.
    EXPECT_EQ(converts, 1);
    EXPECT_EQ(tweens, 0);
    EXPECT_EQ(matches, 3);
}

}  // namespace
}  // namespace board_test
