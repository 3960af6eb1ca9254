// The seeded generator: same seed, same layout; the draw order; hand-made
// layouts; planted matches; the fill's rules.
#include "app/grid/level/LevelActions.h"

#include <gtest/gtest.h>

#include "app/grid/level/LevelFixture.h"
#include "engine/log.h"
#include "pw/random/Random.h"
#include "pw/random/SeededRandom.h"

namespace {

using app::BlockType;
using app::TileType;
using app::Grid::CellEntry;
using app::Grid::CellLayout;
using app::Grid::GenerationMatchData;
using app::Grid::LevelActions;
using app::Grid::TileTable;

// Builds boards from small drafts and checks them in two ways: by the tiles and blocks they hold,
// and by the state the random session is left in. The session is shared and stateful, so a test
// reads it straight after generating, before anything else draws. Comparing that state with a
// separate generator stepped a known number of times shows how many draws a board took, which
// matters because one extra draw would change the tiles chosen after it.
class LevelActionsTest : public ::testing::Test {
protected:
    void SetUp() override { pw::Random::resetForTests(7); }
    // Tests compare tile pointers with tiles.Find, so the generator must be handed this same
    // table.
    TileTable tiles = TileTable::Default();

    CellLayout generate(const test::LevelDraft& draft) {
        return LevelActions::GenerateLevel(*test::makeLevel(draft), tiles);
    }
    // The session's state after `draws` steps from `seed`.
    static std::int32_t stateAfter(std::int32_t seed, int draws) {
        // A local generator replays the steps, so working out the expected state does not advance
        // the session being checked.
        pw::SeededRandom r(seed);
        for (int i = 0; i < draws; ++i)
            r.random();
        return r.seed();
    }
    static std::int32_t sessionState() {
        return pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    }
};

bool hasLineOfThree(const CellLayout& l) {
    // Uses find because the scan asks for cells beyond the edge: on a board 7 wide, x = 6 asks for
    // columns 7 and 8. A null cell or a cell without a tile ends the comparison as no match.
    auto same = [&](int x0, int y0, int x1, int y1, int x2, int y2) {
        const auto* a = l.find(x0, y0);
        const auto* b = l.find(x1, y1);
        const auto* c = l.find(x2, y2);
        return a && b && c && a->TileData && b->TileData && c->TileData &&
               a->TileData->Type() == b->TileData->Type() &&
               b->TileData->Type() == c->TileData->Type();
    };
    // Looking only right and up from each cell is enough, since a line of three is met at its
    // leftmost or lowest cell.
    for (int x = 0; x < l.width(); ++x)
        for (int y = 0; y < l.height(); ++y)
            if (same(x, y, x + 1, y, x + 2, y) || same(x, y, x, y + 1, x, y + 2)) return true;
    return false;
}

TEST_F(LevelActionsTest, SameSeedGivesTheSameLayoutCellByCell) {
    test::LevelDraft draft;
    draft.planted = {GenerationMatchData({tiles.Find(TileType::TileMeat)}, {3, 4})};
    const CellLayout first = generate(draft);
    const CellLayout second = generate(draft);
    ASSERT_EQ(first.width(), 7);
    for (int x = 0; x < first.width(); ++x)
        for (int y = 0; y < first.height(); ++y) {
            EXPECT_EQ(first.at(x, y).TileData, second.at(x, y).TileData) << x << "," << y;
            EXPECT_EQ(first.at(x, y).BlockData, second.at(x, y).BlockData);
        }
    // Without a change of seed making a difference, a generator that ignored the seed would pass
    // the checks above.
    draft.seed = 54321;
    EXPECT_NE(test::render(generate(draft)), test::render(first));
}

// Pinned so that every build and every phone agrees on this board.
TEST_F(LevelActionsTest, FixedSeedGivesThePinnedBoard) {
    // Rows are printed top first, so the first string is y = 4 and the last is y = 0. Column 4
    // therefore has its V at y = 3 and y = 2, an M at y = 1, and the third V waits beside it at x
    // = 5.
    test::LevelDraft draft;
    draft.width = 6;
    draft.height = 5;
    draft.seed = 20240607;
    draft.planted = {GenerationMatchData({tiles.Find(TileType::TileVeg)}, {3})};
    // The planted veg are (4,2), (4,3) and (5,1): swapping (4,1) with (5,1) completes column 4.
    EXPECT_EQ(test::render(generate(draft)),
              "GCMVGV\n"
              "DMVMVD\n"
              "GCGCVG\n"
              "DMCVMV\n"
              "MCVCDG\n");
}

// Worked out by hand from the fill rules and the seeded step (tile table
// Dairy, Meat, Grain, Veg, Candy; no layout, planted match, seasoning or
// block), not taken from a run of this code.
TEST_F(LevelActionsTest, HandWorkedBoards) {
    struct Case {
        int kingdom, size;
        const char* rows;
        std::int32_t stateAfter;  // the session once the fill is done
    };
    // The 3 by 3 board takes 9 draws and the 4 by 4 board 16. The second is in kingdom 0, which is
    // why it has no C.
    for (const Case& c : {Case{1, 3, "VCM\nGMC\nDCG\n", -583191065},
                          Case{0, 4, "VGMG\nGMVD\nMVDM\nDGMD\n", stateAfter(1, 16)}}) {
        test::LevelDraft draft;
        draft.kingdom = c.kingdom;
        draft.width = draft.height = c.size;
        draft.seed = 1;
        EXPECT_EQ(test::render(generate(draft)), c.rows) << "kingdom " << c.kingdom;
        EXPECT_EQ(sessionState(), c.stateAfter) << "one draw per cell";
    }
    // Ties the literal state in the first case to exactly nine steps from seed 1.
    EXPECT_EQ(stateAfter(1, 9), -583191065);
}

TEST_F(LevelActionsTest, DrawsOncePerPlantedMatchAndOncePerFilledCell) {
    test::LevelDraft draft;
    draft.width = 5;
    draft.height = 4;
    draft.planted = {GenerationMatchData({tiles.Find(TileType::TileMeat)}, {3})};
    generate(draft);
    // One draw chooses the placement and its three cells are then skipped by the fill: 1 + 20 - 3
    // = 18 draws.
    EXPECT_EQ(sessionState(), stateAfter(draft.seed, 1 + 5 * 4 - 3));
}

TEST_F(LevelActionsTest, FillNeverMakesALineOfThreeOrPlacesCandyInKingdomZero) {
    for (int kingdom : {0, 1})
        for (int seed = 1; seed <= 60; ++seed) {
            test::LevelDraft draft;
            draft.kingdom = kingdom;
            draft.seed = seed * 7919;
            const CellLayout l = generate(draft);
            EXPECT_FALSE(hasLineOfThree(l)) << "seed " << draft.seed << "\n" << test::render(l);
            for (int x = 0; x < l.width(); ++x)
                for (int y = 0; y < l.height(); ++y) {
                    // Reads the tile without a null check, which relies on the draft having no
                    // layout or blocks, so that the fill gives a tile to all 49 cells.
                    const TileType t = l.at(x, y).TileData->Type();
                    EXPECT_NE(t, TileType::TileSinglePlayerDrop);
                    if (kingdom == 0) {
                        EXPECT_NE(t, TileType::TileCandy);
                    }
                }
        }
}

TEST_F(LevelActionsTest, FullyFixedLayoutIsReturnedAsItStandsWithoutADraw) {
    test::LevelDraft draft;
    draft.width = 3;
    draft.height = 2;
    draft.layout = test::uniformLayout(3, 2, CellEntry::TileRed);
    // The first index is the column and the second the row, counted from the bottom. Concrete
    // suppresses the blue tile, so cell (1,0) prints as ".3", while ice at (0,1) keeps its drop
    // and prints as "P1".
    draft.layout[1].cellEntryArray[0] = CellEntry::BlockConcrete | CellEntry::TileBlue;
    draft.layout[2].cellEntryArray[1] = CellEntry::BlockEmpty;
    draft.layout[0].cellEntryArray[1] = CellEntry::TileSpDrop | CellEntry::BlockIce;
    // With no open cell left, the planted record must neither change the board nor use a draw.
    draft.planted = {GenerationMatchData({tiles.Find(TileType::TileVeg)}, {3})};
    const CellLayout l = generate(draft);
    EXPECT_EQ(test::render(l), "P1M.5\nM.3M\n");
    EXPECT_EQ(sessionState(), draft.seed);  // seeded, nothing drawn
}

TEST_F(LevelActionsTest, LayoutOfTheWrongShapeIsIgnoredWithALog) {
    struct Case {
        const char* name;
        int columns, rows;
        // Column 3 loses its last entry in the third case, leaving 6 cells where the board is 7
        // high, although the number of columns is right.
        int shortColumn;  // -1: none
    } cases[] = {{"a column too many", 8, 7, -1},
                 {"a column too few", 6, 7, -1},
                 {"a short column", 7, 7, 3}};
    for (const Case& c : cases) {
        test::LevelDraft draft;
        draft.layout = test::uniformLayout(c.columns, c.rows, CellEntry::TileRed);
        if (c.shortColumn >= 0)
            draft.layout[static_cast<std::size_t>(c.shortColumn)].cellEntryArray.pop_back();
        // A new capture for each case keeps a message logged by an earlier one from satisfying the
        // check.
        eng::LogCapture log;
        const CellLayout l = generate(draft);
        EXPECT_TRUE(
            log.contains("Tried using level design override, but format lengths are invalid."))
            << c.name;
        EXPECT_FALSE(hasLineOfThree(l)) << c.name;  // generated, not all meat
    }
}

TEST_F(LevelActionsTest, HandMadeCellsStayAndTheRestIsFilled) {
    test::LevelDraft draft;
    draft.width = 4;
    draft.height = 4;
    // AnyTile carries neither tile nor block, so these cells are left open for the fill, unlike
    // the three set below.
    draft.layout = test::uniformLayout(4, 4, CellEntry::AnyTile);
    draft.layout[0].cellEntryArray[0] = CellEntry::TileYellow;
    draft.layout[3].cellEntryArray[3] = CellEntry::TileGreen | CellEntry::BlockConcrete;
    draft.layout[2].cellEntryArray[1] = CellEntry::TilePurple | CellEntry::BlockJelly;
    for (int seed : {1, 2, 3}) {
        draft.seed = seed;
        const CellLayout l = generate(draft);
        EXPECT_EQ(l.at(0, 0).TileData, tiles.Find(TileType::TileDairy));
        // The green flag is overruled by the concrete, and the fill must leave the cell without a
        // tile too.
        EXPECT_EQ(l.at(3, 3).TileData, nullptr);
        EXPECT_EQ(l.at(3, 3).BlockData, BlockType::CONCRETE);
        EXPECT_EQ(l.at(2, 1).TileData, tiles.Find(TileType::TileCandy));
        EXPECT_EQ(l.at(2, 1).BlockData, BlockType::JELLY);
        EXPECT_NE(l.at(1, 1).TileData, nullptr);
    }
}

TEST_F(LevelActionsTest, PlantedRecordPlantsExactlyOneMatchAmongAllCombinations) {
    // Two kinds and two lengths: the one draw picks among all four lists.
    const auto meat = tiles.Find(TileType::TileMeat);
    const auto veg = tiles.Find(TileType::TileVeg);
    test::LevelDraft draft;
    draft.width = 6;
    draft.height = 6;
    draft.planted = {GenerationMatchData({meat, veg}, {3, 4})};
    CellLayout empty(6, 6);
    std::size_t all = 0;
    // Kinds on the outside and lengths on the inside is the order the generator has to share,
    // because the draw is an index into the joined list. Swapping the loops would point the same
    // number at another placement.
    for (const auto& def : {meat, veg})
        for (int n : {3, 4})
            all += LevelActions::FindPossibleBlocks(def, n, empty).size();
    ASSERT_GT(all, 0u);
    // Repeats the first draw of a generation from the same seed. Generating seeds the session
    // again, so this use of it does not shift the real board.
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, draft.seed);
    const int pick =
        pw::Random::randomInt(0, static_cast<int>(all) - 1, LevelActions::RANDOM_SESSION_ID);
    // Rebuild the expected placement the same way.
    std::vector<app::Grid::Block> candidates;
    for (const auto& def : {meat, veg})
        for (int n : {3, 4}) {
            auto found = LevelActions::FindPossibleBlocks(def, n, empty);
            candidates.insert(candidates.end(), found.begin(), found.end());
        }
    CellLayout expected(6, 6);
    LevelActions::PopulateGridWithBlock(expected, candidates[static_cast<std::size_t>(pick)]);

    const CellLayout l = generate(draft);
    // Only the cells of the expected match are compared; the others depend on the fill.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (expected.at(x, y).TileData) {
                EXPECT_EQ(l.at(x, y).TileData, expected.at(x, y).TileData) << x << "," << y;
            }
}

TEST_F(LevelActionsTest, PlantedMatchWithoutRoomLogsAndDrawsNothing) {
    test::LevelDraft draft;
    draft.width = 2;
    draft.height = 2;  // no pattern box fits
    draft.planted = {GenerationMatchData({tiles.Find(TileType::TileMeat)}, {3})};
    eng::LogCapture log;
    generate(draft);
    EXPECT_TRUE(log.contains("Unable to find space for the predefined match."));
    // Four draws for the four cells and none for the match, since there was no candidate to choose
    // from.
    EXPECT_EQ(sessionState(), stateAfter(draft.seed, 4));
}

TEST_F(LevelActionsTest, PlacementsAvoidCellsNextToTheirOwnKind) {
    CellLayout l(5, 3);
    const auto meat = tiles.Find(TileType::TileMeat);
    l.at(2, 1).TileData = meat;
    l.at(0, 0).BlockData = BlockType::EMPTY;
    const auto blocks = LevelActions::FindPossibleBlocks(meat, 3, l);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(blocks.empty());
    for (const auto& b : blocks)
        for (auto o : b.pattern->marked()) {
            const int x = b.gridIndex.x + o.dx, y = b.gridIndex.y + o.dy;
            EXPECT_FALSE(x == 0 && y == 0);
            EXPECT_EQ(l.at(x, y).TileData, nullptr);
            // A distance of 1 means sharing an edge with the meat at (2,1), as (1,1) does. The
            // diagonal (1,0) has distance 2 and is allowed.
            EXPECT_NE(std::abs(x - 2) + std::abs(y - 1), 1) << x << "," << y;
        }
    // A length with no placement gives an empty list, which callers have to expect.
    EXPECT_TRUE(LevelActions::FindPossibleBlocks(meat, 6, l).empty());
}

TEST_F(LevelActionsTest, LevelSeedIsNeverNegative) {
    // Samples 500 seeds; zero is accepted.
    for (int i = 0; i < 500; ++i)
        EXPECT_GE(LevelActions::GenerateLevelSeed(), 0);
}

}  // namespace
