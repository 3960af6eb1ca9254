// Possible moves on the live board, the hint, and room for a new line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/grid/BoardFixture.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/level/LevelFixture.h"
#include "pw/random/Random.h"

namespace {

using app::BlockType;
using app::GridIndex;
using app::TileType;
using app::VirtualCellGrid;
using app::Grid::LevelActions;
using app::Grid::Move;
using app::Grid::TileTable;
using board_test::kindOf;

// Rows top first, one letter per cell; '.' an empty cell.
VirtualCellGrid board(const std::vector<std::string>& rows) {
    // The width comes from the first row alone, so the list must not be empty and no later row may
    // be shorter than the first.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    // Cells are indexed column first, [x][y], the reverse of the text rows.
    VirtualCellGrid cells(static_cast<std::size_t>(w),
                          std::vector<app::VirtualCell>(static_cast<std::size_t>(h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row y counts from the bottom while the text starts at the top, hence the flip. With
            // {"DGMV", "MMGD"}, h is 2, so cell (2,1) reads rows[0][2], 'M', and cell (2,0) reads
            // rows[1][2], 'G'.
            const char c = rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)];
            if (c != '.')
                cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].virtualTile =
                    std::make_shared<app::VirtualTile>(kindOf(c), GridIndex{x, y});
        }
    return cells;
}

// Puts a block on a cell and leaves its tile alone. A second call on the same cell replaces the
// first block.
void block(VirtualCellGrid& cells, int x, int y, BlockType type) {
    cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].virtualBlock =
        std::make_shared<app::VirtualBlock>(type, GridIndex{x, y});
}

// The order of the two cells does not matter: a swap of a with b is the same move as b with a, so
// a pair found from either end counts as listed.
bool listed(const std::vector<Move>& moves, GridIndex a, GridIndex b) {
    return std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
        return (m[0] == a && m[1] == b) || (m[0] == b && m[1] == a);
    });
}

class LevelMovesTest : public ::testing::Test {
protected:
    TileTable tiles = TileTable::Default();
    // Only the size is set; the rest of the draft keeps its defaults. The size is passed apart
    // from the cells, so a test can make the two differ.
    app::Grid::LevelDataPtr level(int w, int h) {
        test::LevelDraft draft;
        draft.width = w;
        draft.height = h;
        return test::makeLevel(draft);
    }
};

TEST_F(LevelMovesTest, ListsEachSwapThatCompletesALineOnce) {
    // Meat at (0,0) (1,0) and (2,1): swapping (2,0) with (2,1) makes a row.
    auto cells = board({"DGMV", "MMGD"});
    auto moves = LevelActions::GetAllPossibleMatches(*level(4, 2), cells, tiles);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(listed(moves, {2, 0}, {2, 1}));
}

TEST_F(LevelMovesTest, TwoPatternsWithOneSwapGiveOneMove) {
    // Swapping (1,0) and (1,1) completes both a meat row below and a veg row above.
    auto cells = board({"VMV", "MVM"});
    // The bottom row goes from M V M to M M M and the top from V M V to V V V, so two kinds find
    // the same pair of cells, and it must be listed once.
    auto moves = LevelActions::GetAllPossibleMatches(*level(3, 2), cells, tiles);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_TRUE(listed(moves, {1, 0}, {1, 1}));
}

TEST_F(LevelMovesTest, MovesTouchingABlockAreDroppedAndConcreteBreaksAPattern) {
    auto cells = board({"DGMV", "MMGD"});
    // (2,1) holds the meat that would move down into the row, so the board's single move is lost.
    block(cells, 2, 1, BlockType::JELLY);  // any block on a swap cell drops the move
    EXPECT_TRUE(LevelActions::GetAllPossibleMatches(*level(4, 2), cells, tiles).empty());
    auto concrete = board({"DGMV", "MMGD"});
    block(concrete, 3, 1, BlockType::CONCRETE);  // inside the box of the pattern
    EXPECT_FALSE(LevelActions::CheckIndexForExistingPattern(
        app::LevelPatterns::ForLength(3)[2], concrete, {1, 0}, *tiles.Find(TileType::TileMeat),
        *level(4, 2)));
}

TEST_F(LevelMovesTest, BoardWithoutMovesHasNoHint) {
    // Seeds the shared random source, so the result does not depend on which tests ran before.
    pw::Random::resetForTests(3);
    // Each kind stands once in every row and column. A swap moves one tile of a kind by one step,
    // and the other two still share no line, so three can't meet.
    auto cells = board({"DMG", "GDM", "MGD"});
    EXPECT_TRUE(LevelActions::GetAllPossibleMatches(*level(3, 3), cells, tiles).empty());
    EXPECT_FALSE(LevelActions::GetTilesInPossibleMatch(*level(3, 3), cells, tiles));
    auto movable = board({"DGMV", "MMGD"});
    // This board has just one move, so the hint is the same whatever the seed.
    auto hint = LevelActions::GetTilesInPossibleMatch(*level(4, 2), movable, tiles);
    ASSERT_TRUE(hint);
    // The first cell of the hint is (2,0), which holds the grain that has to make way for the
    // meat.
    EXPECT_EQ((*hint)[0], (GridIndex{2, 0}));
}

TEST_F(LevelMovesTest, RoomForANewLineOrNoneWhenOneIsInPlace) {
    // A move is already there, so no new line is offered.
    auto ready = board({"DGMV", "MMGD"});
    EXPECT_FALSE(LevelActions::FindOrGetNewBlock(ready, tiles));
    // The bottom row has no move yet, but the empty row above has room: a dairy tile at (1,1), for
    // instance, would be one swap from joining those at (0,0) and (2,0).
    auto open = board({"...", "DGD"});
    auto room = LevelActions::FindOrGetNewBlock(open, tiles);
    ASSERT_TRUE(room);
    ASSERT_FALSE(room->empty());
    for (const auto& b : *room)
        for (auto o : b.pattern->marked()) {
            const auto& cell = open[static_cast<std::size_t>(b.gridIndex.x + o.dx)]
                                   [static_cast<std::size_t>(b.gridIndex.y + o.dy)];
            // An empty cell is one to be filled. A cell that has a tile may be part of the pattern
            // only if the tile is already of the wanted kind.
            if (cell.virtualTile) {
                EXPECT_EQ(cell.virtualTile->Type, b.tileData->Type());
            }
        }
}

// The search's list, in order, is the one a walk of every kind, pattern and
// cell with CheckIndexForExistingPattern gives, on boards with holes, every
// block kind and a level smaller than the cell array.
TEST_F(LevelMovesTest, MovesFollowThePatternCheckInItsOrder) {
    // EMPTY is in the list because a block object of that type still makes the cell's block
    // pointer non-null, and it is the pointer that drops a move.
    const BlockType blocks[] = {BlockType::ICE, BlockType::LOCK, BlockType::CONCRETE,
                                BlockType::JELLY, BlockType::EMPTY};
    const char kinds[] = {'D', 'M', 'G', 'V', 'C', '.'};
    for (int round = 0; round < 40; ++round) {
        // Each round has its own seed, so the round number in a failure message is enough to
        // rebuild its board.
        pw::Random::resetForTests(static_cast<std::uint64_t>(round) + 1);
        // Widths run from 5 to 8 and heights from 4 to 8. The two cycles, of 4 and 5, share no
        // factor, so 40 rounds go through all 20 sizes twice.
        const int w = 5 + round % 4, h = 4 + round % 5;
        std::vector<std::string> rows(static_cast<std::size_t>(h),
                                      std::string(static_cast<std::size_t>(w), 'D'));
        // Odd rounds draw up to index 5, the '.', and so may have holes; even rounds stop at 4 and
        // fill every cell.
        for (auto& row : rows)
            for (char& c : row)
                c = kinds[pw::Random::randomInt(0, round % 2 ? 5 : 4, "def")];
        auto cells = board(rows);
        // Places up to five blocks. Two may fall on the same cell, where the later one stays.
        for (int n = 0; n < round % 6; ++n)
            block(cells, pw::Random::randomInt(0, w - 1, "def"),
                  pw::Random::randomInt(0, h - 1, "def"),
                  blocks[pw::Random::randomInt(0, 4, "def")]);
        // Rounds such as 3 and 10 make the level one column narrower than the cells, rounds such
        // as 5 and 12 one row shorter, so the search has to respect the level's size and not just
        // the array's.
        const auto lvl = level(round % 7 == 3 ? w - 1 : w, round % 7 == 5 ? h - 1 : h);

        // The order of the loops below, kind, pattern, x and then y, is part of what is tested,
        // because the final comparison goes position by position.
        std::vector<Move> expected;
        for (const auto& def : tiles.Tiles())
            for (const auto& pattern : app::LevelPatterns::ForLength(3))
                for (int x = 0; x < w; ++x)
                    for (int y = 0; y < h; ++y) {
                        if (!LevelActions::CheckIndexForExistingPattern(pattern, cells, {x, y},
                                                                        *def, *lvl))
                            continue;
                        const Move m = LevelActions::GetSwapIndicesOfMatch3Pattern(pattern, {x, y});
                        // Indexes the cells without a bounds check, so it may be asked only about
                        // a pattern that has passed the check above.
                        const auto blocked = [&](GridIndex i) {
                            return static_cast<bool>(
                                cells[static_cast<std::size_t>(i.x)][static_cast<std::size_t>(i.y)]
                                    .virtualBlock);
                        };
                        // Of several patterns with the same swap, the first one found sets the
                        // move's place in the list.
                        if (blocked(m[0]) || blocked(m[1]) || listed(expected, m[0], m[1]))
                            continue;
                        expected.push_back(m);
                    }
        EXPECT_EQ(LevelActions::GetAllPossibleMatches(*lvl, cells, tiles), expected)
            << "round " << round;
    }
}

}  // namespace
