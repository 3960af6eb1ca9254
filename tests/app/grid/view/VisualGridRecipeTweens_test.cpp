// Playback of the recipe-only actions: board particles at a tile, a tile
// changing kind, and a new ice block.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/CellBlock.h"

namespace {

using app::TileType;
using test::BoardView;

// The limit of 1000 frames is more than 16 seconds, well beyond the longest wait in these tests.
int framesUntil(BoardView& b, const std::function<bool()>& done) {
    return b.stepUntil(done, 1000);
}

// The recipe id decides how long the playback waits before and after the model changes. Id -1
// means no recipe: it waits as long as id 5 but shows no effect.
TEST(ConvertTilePlayback, ChangesTheKindAfterItsWaits) {
    struct Case {
        int recipeId;
        double beforeWrite;  // seconds from the start to the write
        double afterWrite;   // seconds from the write to the finish
    };
    for (const Case& c :
         {Case{-1, 0.5, 0}, Case{5, 0.5, 0}, Case{9, 1.0, 1.0}, Case{14, 0.5, 2.5}}) {
        BoardView b;
        b.build({"MD"});
        auto tile = b.tileAt(1, 0);
        b.play({b.view->CreateConvertTileAction(tile, TileType::TileGrain, c.recipeId, 0)});
        const int written = framesUntil(b, [&] { return tile->Type == TileType::TileGrain; });
        // The extra 1 is the frame in which the wait starts. For id 9 the write is due near frame
        // 1 + 60 = 61, for id 14 near 31.
        EXPECT_NEAR(written, 1 + c.beforeWrite * 60, 2) << c.recipeId;
        EXPECT_EQ(b.viewAt(1, 0)->Type(), TileType::TileGrain);
        // The finish can fall in the same frame as the write. It is then counted as 0 instead of
        // waiting for something that has already happened.
        const int finished = b.finished ? 0 : framesUntil(b, [&] { return b.finished == 1; });
        EXPECT_NEAR(finished, c.afterWrite * 60, 2) << c.recipeId;
        EXPECT_EQ(b.recipeEffects.size(), c.recipeId == -1 ? 0u : 1u);
    }
}

TEST(ConvertTilePlayback, ASpecialKeepsItsKindAndShowsTheNewKindsSkin) {
    BoardView b;
    b.build({"M"});
    auto tile = b.tileAt(0, 0);
    tile->SpecialType = app::SpecialTileType::Vertical;
    // Model and view are separate, so the special has to be set on both before the conversion.
    b.viewAt(0, 0)->SetSpecialTile(app::SpecialTileType::Vertical);
    b.play({b.view->CreateConvertTileAction(tile, TileType::TileCandy, -1, 0)});
    framesUntil(b, [&] { return b.finished == 1; });
    EXPECT_EQ(b.viewAt(0, 0)->skinName(), "tile_pink_special_vertical");
    EXPECT_EQ(b.viewAt(0, 0)->SpecialType(), app::SpecialTileType::Vertical);
}

// Half a second is 30 frames, and with the starting frame the block is due in frame 31.
TEST(CreateBlockPlayback, LaysIceOverTheTileAfterHalfASecond) {
    BoardView b;
    b.build({"MD"});
    b.play({b.view->CreateSpawnBlockAction(b.tileAt(0, 0), 0)});
    const int written =
        framesUntil(b, [&] { return b.model->GetVirtualCellAt(0, 0)->virtualBlock != nullptr; });
    EXPECT_NEAR(written, 31, 1);
    EXPECT_EQ(b.finished, 1) << "finishes at the end of the writing frame";
    EXPECT_EQ(b.model->GetVirtualCellAt(0, 0)->virtualBlock->blockType, app::BlockType::ICE);
    ASSERT_NE(b.view->GetCellAt(0, 0)->CellBlock(), nullptr);
    EXPECT_EQ(b.view->GetCellAt(0, 0)->CellBlock()->skinName(), "block_ice");
}

// The two kinds are passed on to the effect only. The call reports meat as the target, yet the
// tile in the model is still dairy at the end.
TEST(RecipeEffectPlayback, PlaysTheRecipeAtTheTileAndWritesNothing) {
    BoardView b;
    b.build({"MD"});
    b.play({b.view->CreateRecipeEffectAction(b.tileAt(1, 0), 12, 0.1f, TileType::TileDairy,
                                             TileType::TileMeat)});
    // This action is created to read its type and is never played, so only one effect is recorded
    // below.
    EXPECT_EQ(b.view
                  ->CreateRecipeEffectAction(b.tileAt(1, 0), 1, 0, TileType::TileDairy,
                                             TileType::TileMeat)
                  ->type,
              app::CellComponentActionType::Spawn);
    framesUntil(b, [&] { return b.finished == 1; });
    ASSERT_EQ(b.recipeEffects.size(), 1u);
    const auto& call = b.recipeEffects[0];
    EXPECT_EQ(call.recipeId, 12);
    EXPECT_EQ(call.index, (app::GridIndex{1, 0}));
    EXPECT_EQ(call.to, TileType::TileMeat);
    EXPECT_EQ(b.tileAt(1, 0)->Type, TileType::TileDairy);
}

}  // namespace
