// The cell view: it owns the tile and block views standing on it.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/CellBlock.h"

namespace {

using test::BoardView;

// Moves a tile view from one cell to another, then empties a cell. SetTile hangs the view under
// the new cell and keeps its anchored position, but does not clear the old cell, so both refer to
// the tile for a while. RemoveTile and RemoveBlock empty the cell at once, whereas the view
// objects last until the frame has run.
TEST(GridCellView, TakingAViewReparentsItKeepingItsLocalPlacement) {
    BoardView b;
    b.build({"MD"});
    app::GridCell* left = b.view->GetCellAt(0, 0);
    app::Tile* tile = b.viewAt(1, 0);
    // An uneven, non-zero offset, so a reset on reparenting would show.
    tile->rectTransform()->setAnchoredPosition({5, 6});
    left->SetTile(tile);
    EXPECT_EQ(tile->transform().parent(), &left->transform());
    EXPECT_EQ(tile->rectTransform()->anchoredPosition(), (eng::Vec2{5, 6}));
    EXPECT_EQ(b.view->GetCellAt(1, 0)->Tile(), tile) << "the old cell keeps its reference";
    left->SetTile(nullptr);
    EXPECT_TRUE(left->IsEmpty());
}

TEST(GridCellView, RemovingDestroysTheViewsAtTheEndOfTheFrame) {
    BoardView b;
    b.build({"M"}, {{{0, 0}, app::BlockType::LOCK}});
    app::GridCell* cell = b.view->GetCellAt(0, 0);
    // Taken before the removal, since the cell no longer gives out the views afterwards.
    eng::Ref<app::Tile> tile = cell->Tile();
    eng::Ref<app::CellBlock> block = cell->CellBlock();
    cell->RemoveTile();
    cell->RemoveBlock();
    EXPECT_TRUE(cell->IsEmpty());
    EXPECT_EQ(cell->CellBlock(), nullptr);
    cell->TriggerTileSFX();  // no tile: nothing to play
    b.step();
    EXPECT_FALSE(tile);
    EXPECT_FALSE(block);
}

}  // namespace
