// Falls and refills: views carried into their new cells, new tiles made
// above the board, drop orders, fade-in, and the drop item's collection.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/GridCurves.h"
#include "engine/log.h"

namespace {

using app::TileType;
using test::BoardView;

// A straight drop curve makes positions easy to read.
app::BoardViewSettings linearDrop() {
    app::BoardViewSettings s = test::shippedBoardSettings();
    s.tileDropAnimCurve = eng::AnimationCurve::linear(0, 0, 1, 1);
    return s;
}

// The offset is measured from the tile's own cell: 0 means at rest in it, and a positive value
// means still above it.
float y(app::Tile* tile) {
    return tile->rectTransform()->anchoredPosition().y;
}

TEST(DropPlayback, CarriesTheViewDownAndLandsWhenTheDropTimeHasPassed) {
    BoardView b(linearDrop());
    b.build({"M", ".", "."});
    // Taken before playback, because the view leaves cell (0,2) as soon as the drop starts and
    // could no longer be found there.
    app::Tile* view = b.viewAt(0, 2);
    // The model lets the tile fall first, then records the drop.
    auto tile = b.tileAt(0, 2);
    b.model->ClearTileAt({0, 2});
    b.model->PlaceTileAt({0, 0}, tile);
    b.play({b.view->CreateDropTileAction({0, 2}, tile, 0.5f)});
    EXPECT_EQ(b.viewAt(0, 0), view) << "the view moves to its new cell at once";
    // From row 2 to row 0 the tile falls two rows, so in its new cell's coordinates it starts two
    // pitches up. The upper bound below is not an equality because the first step may already have
    // moved it.
    const float start = 2 * b.view->RowPitch();
    EXPECT_GT(y(view), 0);
    EXPECT_LE(y(view), start);
    b.step(15);  // about half the time
    // With the straight curve, 15 of 30 frames leave half the distance. One frame covers about
    // 3.3% of the fall, so the 8% tolerance allows a little over two frames.
    EXPECT_NEAR(y(view), start / 2, start * 0.08f);
    const int landed = b.stepUntil([&] { return b.finished == 1; });
    // Together with the 15 frames stepped above this makes about 30, which is 0.5 s at 60 frames a
    // second.
    EXPECT_NEAR(landed, 15, 1);
    EXPECT_EQ(y(view), 0);
    EXPECT_EQ(b.services.landings, 1);
    EXPECT_EQ(b.tileAt(0, 0), tile) << "a drop writes nothing";
}

TEST(DropPlayback, TwoDropsInAColumnHandTheirViewsOverInRowOrder) {
    BoardView b(linearDrop());
    b.build({"G", ".", "M", ".", "."});
    app::Tile* lower = b.viewAt(0, 2);
    app::Tile* upper = b.viewAt(0, 4);
    auto low = b.tileAt(0, 2);
    auto high = b.tileAt(0, 4);
    // Row 2 needs no clearing of its own: the low tile is put in row 0 first, and the high tile
    // then takes its place in row 2.
    b.model->ClearTileAt({0, 4});
    b.model->PlaceTileAt({0, 0}, low);
    b.model->PlaceTileAt({0, 2}, high);
    // Recorded top first: the batch still starts the drop to row 0 first.
    b.play({b.view->CreateDropTileAction({0, 4}, high, 0.4f),
            b.view->CreateDropTileAction({0, 2}, low, 0.4f)});
    // If the drop from row 4 ran first, it would reach row 2 while the lower view was still there.
    // Checking both pointers shows that neither view was lost or handed to the wrong cell.
    EXPECT_EQ(b.viewAt(0, 0), lower);
    EXPECT_EQ(b.viewAt(0, 2), upper);
    b.stepUntil([&] { return b.finished == 1; });
    EXPECT_EQ(y(lower), 0);
    EXPECT_EQ(y(upper), 0);
}

TEST(DropPlayback, ADropItemInTheColumnDoublesThePace) {
    BoardView b(linearDrop());
    // The first string is the top row, so the drop item S stands in row 2 and falls to row 0.
    b.build({"M", "S", ".", "."});
    app::Tile* view = b.viewAt(0, 2);
    auto item = b.tileAt(0, 2);
    b.model->ClearTileAt({0, 2});
    b.model->PlaceTileAt({0, 0}, item);
    b.play({b.view->CreateDropTileAction({0, 2}, item, 0.6f)});
    b.step(19);  // a little past half the drop time
    EXPECT_EQ(y(view), 0) << "reached its cell at half the time";
    EXPECT_EQ(b.finished, 0) << "but rests there until the drop time is over";
    // The drop time of 0.6 s is 36 frames. The item reaches its cell after about 18, 19 have been
    // stepped, and the rest of the wait brings the total close to 36.
    EXPECT_NEAR(b.stepUntil([&] { return b.finished == 1; }), 18, 2);
}

TEST(DropPlayback, ADropItemLandingOnTheBottomRowIsCollected) {
    // Row 1 is the counter-case: the same item lands one row above the bottom and must not be
    // reported as collected.
    for (int row : {0, 1}) {
        BoardView b(linearDrop());
        b.build({"S", ".", "."});
        auto item = b.tileAt(0, 2);
        b.model->ClearTileAt({0, 2});
        b.model->PlaceTileAt({0, row}, item);
        b.play({b.view->CreateDropTileAction({0, 2}, item, 0.2f)});
        b.stepUntil([&] { return b.finished == 1; });
        // The count is compared exactly, so a collection reported twice for row 0 would fail as
        // well.
        EXPECT_EQ(b.services.count("objective 11 1"), row == 0 ? 1 : 0) << row;
    }
}

TEST(SpawnPlayback, StaggersNewTilesByOrderAndLandsThemTogether) {
    BoardView b(linearDrop());
    b.build({".", ".", "."});
    std::vector<app::VirtualTilePtr> tiles;
    std::vector<std::shared_ptr<app::CellComponentAction>> actions;
    for (int row = 0; row < 3; ++row) {
        auto tile = std::make_shared<app::VirtualTile>(TileType::TileVeg, app::GridIndex{0, row});
        // The model holds the new tile before its action is made, as with drops. The cell has no
        // view until playback starts.
        b.model->PlaceTileAt({0, row}, tile);
        tiles.push_back(tile);
        // The second argument is the spawn order. Here it equals the row, so the lowest tile sets
        // off first and the others follow above it.
        actions.push_back(b.view->CreateSpawnTileAction(tile, row, 0.6f));
    }
    b.play(actions);
    std::vector<app::Tile*> views{b.viewAt(0, 0), b.viewAt(0, 1), b.viewAt(0, 2)};
    // All start one row above the top of the board.
    const float pitch = b.view->RowPitch();
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(views[static_cast<std::size_t>(row)], nullptr);
        EXPECT_EQ(views[static_cast<std::size_t>(row)]->Type(), TileType::TileVeg);
    }
    EXPECT_LT(y(views[0]), 3 * pitch) << "order 0 moves in the start frame";
    // With three rows the common start is at the height of row 3. Measured from its own cell, the
    // tile for row 1 is 3 - 1 = 2 pitches up and the one for row 2 is 1 pitch up.
    EXPECT_FLOAT_EQ(y(views[1]), 2 * pitch);
    EXPECT_FLOAT_EQ(y(views[2]), pitch);
    // Order 1 waits until its own curve, over 0.6 s, reaches 0.3 (about 0.18 s).
    b.step(9);
    // Nine frames are 0.15 s, still short of the 0.18 s wait. Three more make 0.2 s, by which time
    // order 1 has moved but order 2 has not.
    EXPECT_FLOAT_EQ(y(views[1]), 2 * pitch);
    b.step(3);
    EXPECT_LT(y(views[1]), 2 * pitch);
    EXPECT_FLOAT_EQ(y(views[2]), pitch);
    const int landed = b.stepUntil([&] { return b.finished == 1; });
    // All the frames add up to 36, the full 0.6 s. The stagger delays the start of the later tiles
    // without making the batch longer.
    EXPECT_NEAR(12 + landed, 36, 1);
    for (app::Tile* view : views) {
        EXPECT_EQ(y(view), 0);
        EXPECT_EQ(view->SkeletonAlpha(), 1);
    }
    EXPECT_EQ(b.services.landings, 3);
}

TEST(SpawnPlayback, FadesInOverTheFirst150Units) {
    BoardView b(linearDrop());
    b.build({".", ".", ".", ".", "."});
    auto tile = std::make_shared<app::VirtualTile>(TileType::TileCandy, app::GridIndex{0, 0});
    tile->SeasoningType = app::SeasoningTileType::Caviar;
    b.model->PlaceTileAt({0, 0}, tile);
    b.play({b.view->CreateSpawnTileAction(tile, 0, 1.0f)});
    app::Tile* view = b.viewAt(0, 0);
    EXPECT_EQ(view->skinName(), "tile_pink_seasoning_caviar");
    // The board has five rows, so the tile starts at the height of row 5, five pitches above its
    // cell in row 0.
    const float start = 5 * b.view->RowPitch();
    // The limit of 60 frames matches the 1.0 s drop and keeps the loop from running on if the
    // batch does not finish.
    for (int i = 0; i < 60 && b.finished == 0; ++i) {
        const float fallen = start - y(view);
        // Alpha depends on the distance fallen, not on time: 75 units give 0.5, and from 150 units
        // on it stays at 1.
        EXPECT_NEAR(view->SkeletonAlpha(), std::clamp(fallen / 150, 0.0f, 1.0f), 1e-4);
        b.step();
    }
    EXPECT_EQ(view->SkeletonAlpha(), 1);
}

TEST(DropPlayback, AMissingViewIsLoggedAndStillFinishes) {
    BoardView b(linearDrop());
    b.build({"M", "."});
    auto tile = b.tileAt(0, 1);
    // Just the view is taken away. The model still records a proper drop, so playback finds
    // nothing to move at the source cell.
    b.view->GetCellAt(0, 1)->RemoveTile();
    b.model->ClearTileAt({0, 1});
    b.model->PlaceTileAt({0, 0}, tile);
    eng::LogCapture log;
    b.play({b.view->CreateDropTileAction({0, 1}, tile, 0.1f)});
    // The 0.1 s drop time is waited out, about 6 frames, even with no view to move, so the turn
    // cannot hang on a missing tile.
    EXPECT_NEAR(b.stepUntil([&] { return b.finished == 1; }), 6, 1);
    EXPECT_TRUE(log.contains("Null Tile at 0,1"));
}

}  // namespace
