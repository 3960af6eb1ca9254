/*
 * Tiles fall into emptied cells, new ones fill the top, and locked, iced or popping tiles get in
 * the way. Some tests start from a match and finish its actions by hand, others call DropTiles()
 * or DropColumn() on holes already there. The model moves its tiles as soon as a refill begins, so
 * cells are checked while the drop actions still play. Random kinds and seasonings are checked
 * through the session stream that they draw from.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/log.h"
#include "pw/random/SeededRandom.h"

namespace board_test {
namespace {

class GravityTest : public BoardFixture {};

TEST_F(GravityTest, AVerticalRunFallsAndTheTopIsRefilledInOrder) {
    // Column 3, rows 2 to 4 hold candy; eight rows.
    setRows({"DMGVDM", "GVDMGV", "DMGVDM", "GVDCGV", "DMGCDM", "GVDCGV", "DMGVDM", "GVDMGV"});
    // Kept as pointers to show later that the same tiles moved down, not that equal ones were
    // made.
    const auto row5 = board->TileAt({3, 5}), row6 = board->TileAt({3, 6}),
               row7 = board->TileAt({3, 7});
    float score = 0;
    board->CheckMatchesOnCells({{3, 3}}, score, false, true, nullptr, true);
    // Drops the match actions from the record, so that what follows in it belongs to the refill.
    view.made.clear();
    // The fall begins when the last of the three pops ends; these are finished one by one, without
    // settle(), to stop before the drops end.
    for (const auto& a : playing())
        finish(a);
    EXPECT_EQ(board->TileAt({3, 2}), row5);
    EXPECT_EQ(board->TileAt({3, 3}), row6);
    EXPECT_EQ(board->TileAt({3, 4}), row7);
    EXPECT_EQ(row5->Index, (GridIndex{3, 2}));
    std::vector<GridIndex> drops, dropSources, spawns;
    for (const auto& a : view.made) {
        if (a->type == CellComponentActionType::Drop) {
            drops.push_back(a->VirtualComponent()->Index);
            // A drop's own tile already has its new index, so the cell it came from is read from
            // the parameters.
            dropSources.push_back(a->params.index);
        }
        if (a->type == CellComponentActionType::Spawn)
            spawns.push_back(a->VirtualComponent()->Index);
    }
    EXPECT_EQ(drops, (std::vector<GridIndex>{{3, 2}, {3, 3}, {3, 4}}));
    EXPECT_EQ(dropSources, (std::vector<GridIndex>{{3, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(spawns, (std::vector<GridIndex>{{3, 5}, {3, 6}, {3, 7}}));
    for (const auto& a : view.made)
        EXPECT_FLOAT_EQ(a->params.duration, 3.0f / 575.0f) << "one fall time per column";
    // The multiplier is up while the refill plays and back at 0 once the board has settled.
    EXPECT_EQ(board->CascadeMultiplier(), 1);
    settle();
    EXPECT_FALSE(board->HasGridActions());
    EXPECT_EQ(board->CascadeMultiplier(), 0);
}

TEST_F(GravityTest, TilesFallPastALockedTile) {
    setRows({"DM", "GV", "DM", "GV"});
    board->ClearTileAt({0, 1});
    setBlock({0, 2}, BlockType::LOCK);
    const auto locked = board->TileAt({0, 2}), falling = board->TileAt({0, 3});
    app::DropData data;
    std::vector<GridIndex> fill{{0, 1}};
    // The fill list goes in with the hole and comes out with the cell that needs a new tile: D
    // falls from row 3 to row 1, past the lock in row 2, and leaves row 3 empty.
    board->DropColumn(0, data, fill);
    EXPECT_EQ(board->TileAt({0, 1}), falling);
    EXPECT_EQ(board->TileAt({0, 2}), locked);
    EXPECT_EQ(fill, (std::vector<GridIndex>{{0, 3}}));
    ASSERT_EQ(data.DropIndexSets.size(), 1u);
    EXPECT_EQ(data.DropIndexSets[0].FromIndex, (GridIndex{0, 3}));
}

TEST_F(GravityTest, ATileAnotherMatchIsPoppingStaysWhileTheColumnBelowFalls) {
    // Column 0 rows 0-2 match first; then a run through the line special at
    // (2, 4) sweeps row 4 and takes (0, 4), which stands above that match.
    setRows({"DMG", "VDG", "MVG", "GDM", "CVD", "CDV", "CMG"});
    setSpecial({2, 4}, app::SpecialTileType::Horizontal);
    const auto swept = board->TileAt({0, 4});
    float score = 0;
    board->CheckMatchesOnCells({{0, 1}}, score, false, true, nullptr, false);
    // The first match holds the tiles above it in its column. The sweep below takes this one all
    // the same.
    EXPECT_TRUE(swept->ForceLocked);
    board->CheckMatchesOnCells({{2, 5}}, score, false, true, nullptr, false);
    // From here the tile belongs to the second match, and the first match's refill must leave it
    // alone.
    ASSERT_TRUE(swept->IsLeaving());
    // The first match ends before the sweep's pops do.
    for (const auto& a : playing())
        if (a->VirtualComponent()->Index.x == 0 && a->VirtualComponent()->Index.y < 3) finish(a);
    EXPECT_EQ(board->TileAt({0, 4}), swept) << "the popping tile was moved";
    EXPECT_EQ(swept->Index, (GridIndex{0, 4}));
    // Above the three holes stand G, the popping M, V and D. G falls to row 0, V from row 5 to row
    // 1 and D from row 6 to row 2, while M stays in row 4.
    EXPECT_EQ(at({0, 1}), 'V') << "the tile above it fell past it";
    settle();
    EXPECT_FALSE(board->HasGridActions());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 7; ++y) {
            const auto tile = board->TileAt({x, y});
            EXPECT_NE(tile, nullptr) << x << "," << y << " left empty";
            // If the fall had moved the popping tile, its pop would later clear the wrong cell and
            // leave this one behind.
            EXPECT_NE(tile, swept) << "a popped tile is still on the board at " << x << "," << y;
        }
}

TEST_F(GravityTest, IceKeepsItsTileAndTheColumnStands) {
    setRows({"DM", "GV", "DM", "GV"});
    setBlock({0, 1}, BlockType::ICE);
    app::DropData data;
    // The iced cell still has its tile, so there is no hole to fill and no action is made.
    board->DropTiles({{0, 1}});
    EXPECT_NE(board->TileAt({0, 1}), nullptr);
    EXPECT_TRUE(view.made.empty());
    EXPECT_EQ(view.idleChecks, 1)
        << "empty refill step: the hand-over of a check that found nothing";
}

TEST_F(GravityTest, RefillNeverMatchesItsNeighboursAndKingdomZeroHasNoCandy) {
    // The stream is not seeded again between rounds, so the twenty refills see different draws.
    for (int round = 0; round < 20; ++round) {
        setRows({"DMGVD", "G.D.G", "DMGVD", "G.D.G", "DMGVD"}, 0);
        // Tiles above fall first: in column 1 the M in row 2 goes to row 1 and the M in row 4 to
        // row 2, so the new tiles come into rows 3 and 4.
        board->DropTiles({{1, 3}, {3, 3}, {1, 1}, {3, 1}});
        for (GridIndex at : {GridIndex{1, 3}, GridIndex{3, 3}, GridIndex{1, 1}, GridIndex{3, 1}}) {
            const auto tile = board->TileAt(at);
            ASSERT_NE(tile, nullptr);
            EXPECT_NE(tile->Type, TileType::TileCandy);
        }
        settle();
    }
    // Four different neighbours on kingdom 0 leave no candidate; the locked
    // tile above does not fall into the cell.
    setRows({"DMD", "G.V", "DDD"}, 0);
    // Keeps M above the hole, next to G on the left, V on the right and D below, which rules out
    // all four kinds.
    setBlock({1, 2}, BlockType::LOCK);
    eng::LogCapture log;
    board->DropTiles({{1, 1}});
    EXPECT_TRUE(log.containsPart("No possible tiles for a non-match generation at (1, 1)"));
    // The cell gets a tile even when no kind avoids a match.
    EXPECT_NE(board->TileAt({1, 1}), nullptr);
}

TEST_F(GravityTest, SeasoningDrawsFollowTheCaps) {
    struct Case {
        int spawnedSoFar;
        float chance;
        int expectedDraws;  // one kind per refill cell, one seasoning roll per new tile
        bool seasoned;
    } cases[] = {{3, 100, 1, false}, {0, 0, 2, false}, {0, 100, 3, true}};
    for (const Case& c : cases) {
        setRows({"DMG", "G.V", "DMD"});
        app::BoardLevel level = board->LevelData();
        board->SetTotalSeasoningsSpawned(c.spawnedSoFar);
        // Changed in the board's own level data, and only after setRows(), which gives the board a
        // new level.
        const_cast<app::BoardLevel&>(board->LevelData()).seasoningTypes = {
            app::SeasoningTileType::Ketchup};
        owner->SeasoningSpawnChance = c.chance;
        // Set after the rows are ready, so that only draws made by the drop count.
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        board->DropTiles({{1, 1}});
        // Counts the draws without a hook: the generator is stepped by hand the expected number of
        // times from the same seed, and the states must agree.
        std::int32_t state = kSeed, next = 0;
        for (int i = 0; i < c.expectedDraws; ++i) {
            pw::SeededRandom::step(state, next);
            state = next;
        }
        EXPECT_EQ(pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID), state)
            << c.spawnedSoFar << " " << c.chance;
        EXPECT_EQ(board->TileAt({1, 2})->HasSeasoning(), c.seasoned) << "the refilled top cell";
        // A new seasoning puts the chance back to 0. Otherwise it rises by one, also where no roll
        // was made: 100 becomes 101 in the first case.
        EXPECT_EQ(owner->SeasoningSpawnChance, c.seasoned ? 0 : c.chance + 1);
        settle();
        (void)level;
    }
}

}  // namespace
}  // namespace board_test
