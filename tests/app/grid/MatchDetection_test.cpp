/*
 * Puts candies on a fixed 6 by 6 board, calls CheckMatchesOnCells on chosen cells, and reads the
 * outcome from the score argument, the owner's total and the actions recorded in view. Tiles that
 * simply go show up as Match actions; where a shape earns a special tile, one cell gets
 * ConvertSpecial and the others get TweenToSpecial. Actions stay pending until settle or finish
 * plays them. The record grows across calls, so a test clears view.made before it counts again.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

using app::SpecialTileType;

// Six by six with no three in a line; candy ('C') is placed for the shapes.
const std::vector<std::string> kFiller{"DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV", "DMGVDM", "GVDMGV"};

class MatchDetectionTest : public BoardFixture {
public:
    // Rebuilds the whole filler board first, so nothing from an earlier call remains. The filler
    // holds no candy, so a candy run is always one the test asked for.
    void place(const std::vector<GridIndex>& candy) {
        setRows(kFiller);
        for (GridIndex i : candy)
            board->GetVirtualCellAt(i)->virtualTile =
                std::make_shared<app::VirtualTile>(TileType::TileCandy, i);
    }
    int count(CellComponentActionType type) const {
        int n = 0;
        for (const auto& a : view.made)
            n += a->type == type;
        return n;
    }
    // Returns the first special conversion, or null when there was none. The pointer is borrowed
    // from view.made and must not be used after that list is cleared.
    const CellComponentAction* convert() const {
        for (const auto& a : view.made)
            if (a->type == CellComponentActionType::ConvertSpecial) return a.get();
        return nullptr;
    }
};

// specialAt is read only when special is not None, so rows without a special leave it empty.
struct Shape {
    const char* name;
    std::vector<GridIndex> candy;
    std::vector<GridIndex> checks;
    int matches;
    int tweens;
    SpecialTileType special;
    GridIndex specialAt;
    float score;
};

// A straight run is priced by its length, 30, 60 or 100 for three, four or five, while a bent
// shape of five gives 50. The special lands on the checked cell: the row of 4 checked at (1, 2)
// converts (1, 2) and tweens the other three.
TEST_F(MatchDetectionTest, ShapesMakeTheirSetsSpecialsAndPrices) {
    // Two checks inside one run count it once, giving 3 matches and 30. Two runs whose crossing
    // cell is not checked are priced apart, 30 + 30 = 60, with the shared cell matched once, so 3
    // + 3 - 1 = 5 matches and no special.
    const Shape shapes[] = {
        {"row of 3", {{1, 2}, {2, 2}, {3, 2}}, {{2, 2}}, 3, 0, SpecialTileType::None, {}, 30},
        {"row of 4",
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         {{1, 2}},
         0,
         3,
         SpecialTileType::Horizontal,
         {1, 2},
         60},
        {"column of 4",
         {{2, 1}, {2, 2}, {2, 3}, {2, 4}},
         {{2, 1}},
         0,
         3,
         SpecialTileType::Vertical,
         {2, 1},
         60},
        {"row of 5",
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
         {{2, 2}},
         0,
         4,
         SpecialTileType::Burst,
         {2, 2},
         100},
        {"L",
         {{0, 2}, {1, 2}, {2, 2}, {2, 3}, {2, 4}},
         {{2, 2}},
         0,
         4,
         SpecialTileType::Cross,
         {2, 2},
         50},
        {"T",
         {{1, 4}, {2, 4}, {3, 4}, {2, 3}, {2, 2}},
         {{2, 4}},
         0,
         4,
         SpecialTileType::Cross,
         {2, 4},
         50},
        {"plus",
         {{1, 2}, {2, 2}, {3, 2}, {2, 1}, {2, 3}},
         {{2, 2}},
         0,
         4,
         SpecialTileType::Cross,
         {2, 2},
         50},
        {"run met twice",
         {{1, 2}, {2, 2}, {3, 2}},
         {{1, 2}, {2, 2}},
         3,
         0,
         SpecialTileType::None,
         {},
         30},
        {"row and column met at an unchecked cell",
         {{0, 2}, {1, 2}, {2, 2}, {2, 3}, {2, 4}},
         {{0, 2}, {2, 4}},
         5,
         0,
         SpecialTileType::None,
         {},
         60},
        {"nothing", {{1, 2}, {2, 2}}, {{2, 2}}, 0, 0, SpecialTileType::None, {}, 0},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        view.made.clear();
        owner->Score().Reset();
        place(s.candy);
        // No shape can give -1, so this shows that the call sets the score, even to 0 when nothing
        // matches, and does not add to it.
        float score = -1;
        board->CheckMatchesOnCells(s.checks, score, false, true, nullptr, true);
        EXPECT_EQ(score, s.score);
        EXPECT_EQ(owner->Score().Total(), s.score) << "added when the batch starts";
        EXPECT_EQ(count(CellComponentActionType::Match), s.matches);
        EXPECT_EQ(count(CellComponentActionType::TweenToSpecial), s.tweens);
        const CellComponentAction* c = convert();
        ASSERT_EQ(c != nullptr, s.special != SpecialTileType::None);
        if (!c) continue;
        EXPECT_EQ(c->params.specialTile->SpecialType, s.special);
        EXPECT_EQ(c->params.specialTile->Index, s.specialAt);
        EXPECT_EQ(c->VirtualComponent()->Index, s.specialAt);
        // A cross takes a kind of its own, while the other specials stay candy like the tiles they
        // came from.
        const TileType kind = s.special == SpecialTileType::Cross ? TileType::TileSpecialNoMatch
                                                                  : TileType::TileCandy;
        EXPECT_EQ(c->params.specialTile->Type, kind);
        settle();
    }
}

TEST_F(MatchDetectionTest, AMatchLocksTheTilesAboveUntilItFinishes) {
    place({{1, 2}, {2, 2}, {3, 2}});
    float score = 0;
    board->CheckMatchesOnCells({{2, 2}}, score, false, true, nullptr, true);
    // (2, 5) is the top cell above the matched (2, 2), so the lock reaches all the way up; column
    // 0 loses nothing and stays free.
    EXPECT_TRUE(board->TileAt({2, 5})->ForceLocked);
    EXPECT_FALSE(board->TileAt({0, 5})->ForceLocked);
    // Keeps hold of the tile itself, not its cell, since finishing the match may move it down the
    // column.
    const auto above = board->TileAt({2, 3});
    for (const auto& a : view.started)
        if (a->type == CellComponentActionType::Match) finish(a);
    EXPECT_FALSE(above->ForceLocked);
}

TEST_F(MatchDetectionTest, ALookAheadPricesAndLeavesEverythingAlone) {
    place({{1, 2}, {2, 2}, {3, 2}});
    const std::uint64_t before = board->StateHash();
    float score = 0;
    // Unlike the other calls, this one hands in the cells to read and passes false as the fourth
    // argument, so only the price comes back.
    board->CheckMatchesOnCells({{2, 2}}, score, false, false, &board->VirtualCells(), false);
    EXPECT_EQ(score, 30);
    EXPECT_TRUE(view.made.empty());
    EXPECT_FALSE(board->HasGridActions());
    EXPECT_FALSE(board->TileAt({2, 3})->ForceLocked);
    EXPECT_EQ(board->StateHash(), before) << "no draw either";
}

TEST_F(MatchDetectionTest, AnEmptyListDoesNothingAndNothingFoundHandsOverToTheIdleStep) {
    place({});
    float score = 5;
    board->CheckMatchesOnCells({}, score, false, true, nullptr, true);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(view.idleChecks, 0);
    board->CheckMatchesOnCells({{0, 0}}, score, false, true, nullptr, true);
    EXPECT_EQ(view.idleChecks, 1);
}

TEST_F(MatchDetectionTest, ACrossMovedByASwapFiresItsRowAndColumn) {
    place({});
    setSpecial({2, 2}, SpecialTileType::Cross);
    // Sets the kind a cross has when a match makes it, as setSpecial is told only the special
    // type.
    board->TileAt({2, 2})->Type = TileType::TileSpecialNoMatch;
    float score = 0;
    board->CheckMatchesOnCells({{2, 2}}, score, false, true, nullptr, true);
    EXPECT_EQ(count(CellComponentActionType::Match), 11) << "row 6 + column 6 - the shared cell";
    view.made.clear();
    settle();
    view.made.clear();
    view.started.clear();
    place({});
    setSpecial({2, 2}, SpecialTileType::Cross);
    board->TileAt({2, 2})->Type = TileType::TileSpecialNoMatch;
    // The same board with the third argument true and the last one false: the cross is left
    // unfired.
    board->CheckMatchesOnCells({{2, 2}}, score, true, true, nullptr, false);
    EXPECT_EQ(count(CellComponentActionType::Match), 0) << "only a player's swap fires it";
}

TEST_F(MatchDetectionTest, ADropItemAloneOnTheBottomRowIsCollectedForNothing) {
    place({});
    board->TileAt({1, 0})->Type = TileType::TileSinglePlayerDrop;
    float score = -1;
    board->CheckMatchesOnCells({{1, 0}}, score, false, true, nullptr, false);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(count(CellComponentActionType::Match), 1);
}

}  // namespace
}  // namespace board_test
