// The block view: skins, removal animations and the refusal of a second one.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/CellBlock.h"
#include "app/shell/Main.h"

namespace {

using app::BlockType;
using test::BoardView;

// Builds a one-cell board for each block type and follows the block's view from its skin to its
// removal. Concrete is listed twice because its skin depends on the single-player flag, while its
// removal animation does not. The first AnimateRemoval returns something to wait on and changes
// the sorting order; the second returns null.
TEST(CellBlockView, SkinAndRemovalPerType) {
    struct Case {
        BlockType type;
        bool singlePlayer;
        const char* skin;
        const char* removal;
    };
    for (const Case& c :
         {Case{BlockType::ICE, false, "block_ice", "break_ice"},
          Case{BlockType::LOCK, false, "block_lock", "unlock"},
          Case{BlockType::CONCRETE, true, "block_takeoutbox", "break_takeout"},
          Case{BlockType::CONCRETE, false, "block_takeoutbox_pink", "break_takeout"},
          Case{BlockType::JELLY, false, "block_sauce", "break_sauce"}}) {
        app::Main::isSinglePlayerFlow = c.singlePlayer;
        BoardView b;
        b.build({"M"}, {{{0, 0}, c.type}});
        // The skin has been chosen during build by now. The flag is static, so it goes back before
        // a failing ASSERT can leave the test and pass it on to others.
        app::Main::isSinglePlayerFlow = false;
        app::CellBlock* block = b.view->GetCellAt(0, 0)->CellBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->skinName(), c.skin);
        EXPECT_EQ(block->GetRemovalAnimName(), c.removal);
        b.step();
        EXPECT_EQ(block->rendererSortingOrder(), 1);
        ASSERT_NE(block->AnimateRemoval(), nullptr);
        // Removal lifts the block from order 1 to 10 for jelly and to 12 for the others.
        EXPECT_EQ(block->GetSortingGroup().sortingOrder, c.type == BlockType::JELLY ? 10 : 12);
        EXPECT_EQ(block->AnimateRemoval(), nullptr) << "already being removed";
    }
}

}  // namespace
