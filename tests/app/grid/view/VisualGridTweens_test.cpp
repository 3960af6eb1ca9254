// Playback of swap, match, special and block actions: what each writes into
// the model, when, and when it reports its finish.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/LineBurstPS.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/SeasoningCollectPS.h"
#include "app/shell/Main.h"

namespace {

using app::BlockType;
using app::TileType;
using test::BoardView;

// The frame (counted from the start) in which the tile left the model cell.
struct Timeline {
    // Stays at -1 when the event does not happen before the watching ends; tests use that to show
    // that nothing was written.
    int written = -1;
    int finished = -1;
};

// Steps first and looks afterwards, so frame 1 is the state after the first step. The watching
// ends with the first finish or at the limit. A write in the finishing frame still counts, a later
// one is not seen.
Timeline watch(BoardView& b, const std::function<bool()>& written, int limit = 600) {
    Timeline t;
    for (int frame = 1; frame <= limit && t.finished < 0; ++frame) {
        b.step();
        // Keeps the first frame only. The condition is checked before the finish, so both can
        // carry the same number, as they do when a special is placed.
        if (t.written < 0 && written()) t.written = frame;
        if (b.finished > 0) t.finished = frame;
    }
    return t;
}

TEST(MatchPlayback, PopsThenClearsTheCellThenFinishesAFrameLater) {
    BoardView b;
    b.build({"MDG"});
    auto tile = b.tileAt(0, 0);
    b.play({b.view->CreateMatchTileAction(tile, false, true, 0, -1)});
    // Credited as the batch starts, before any frame has run.
    EXPECT_EQ(b.services.calls, (std::vector<std::string>{"tile TileMeat"}));
    const Timeline t = watch(b, [&] { return b.tileAt(0, 0) == nullptr; });
    // Next frame the pop starts; the shipped "tile_pop" lasts 0.4 s = 24 frames.
    EXPECT_EQ(t.written, 25);
    // The pop is over in frame 25 and the batch reports in frame 26.
    EXPECT_EQ(t.finished, t.written + 1);
    EXPECT_EQ(b.viewAt(0, 0), nullptr);
    // The finished action has let go of the tile, so a new action could take it.
    EXPECT_FALSE(tile->AlreadyHasActions());
    // The burst event started the trail and the flight of the food.
    EXPECT_EQ(b.services.count("trail TileMeat"), 1);
    EXPECT_EQ(b.services.count("food TileMeat"), 1);
}

// A tile that comes into the cell while the pop plays is not the one popped:
// it keeps its place in the model and its view.
TEST(MatchPlayback, ClearsOnlyTheTileItPopped) {
    BoardView b;
    b.build({"MDG"});
    auto popped = b.tileAt(0, 0);
    auto arrived = std::make_shared<app::VirtualTile>(TileType::TileVeg, app::GridIndex{0, 0});
    // A Ref and not a plain pointer, because the test later asks whether this view was destroyed.
    eng::Ref<app::Tile> poppedView = b.viewAt(0, 0);
    b.play({b.view->CreateMatchTileAction(popped, false, true, 0, -1)});
    // Five frames in, the pop of 24 frames is still running when the cell gets its new tile.
    b.step(5);
    // Its view was carried over from the cell above, as a fall does.
    app::Tile* arrivedView = b.viewAt(1, 0);
    // The model and the view are both changed, as each is cleared separately when the pop ends and
    // either could lose the newcomer.
    b.model->PlaceTileAt({0, 0}, arrived);
    b.view->GetCellAt({0, 0})->SetTile(arrivedView);
    b.stepUntil([&] { return b.finished > 0; });
    ASSERT_EQ(b.finished, 1);
    EXPECT_EQ(b.tileAt(0, 0), arrived);
    EXPECT_EQ(b.viewAt(0, 0), arrivedView);
    // The popped view is checked one step later, since its destruction need not be complete in the
    // finishing frame.
    b.step();
    EXPECT_FALSE(poppedView) << "the popped view is gone";
}

// Without a recipe id a recipe match finishes like a plain one, a frame after the write. With one
// it waits 30 frames, half a second, longer, so id 7 finishes about 31 frames after the write. The
// id also selects the strength of the shake.
TEST(MatchPlayback, RecipeMatchShakesAndWaitsOnlyWithARecipeId) {
    struct Case {
        int recipeId;
        const char* shake;
        int extraFrames;
    };
    for (const Case& c : {Case{-1, "shake 0.150000 10.000000 0.500000", 0},
                          Case{7, "shake 0.250000 10.000000 1.000000", 30},
                          Case{8, "shake 0.100000 15.000000 1.000000", 30}}) {
        BoardView b;
        b.build({"MD"});
        b.play({b.view->CreateMatchTileAction(b.tileAt(0, 0), true, true, 0, c.recipeId)});
        const Timeline t = watch(b, [&] { return b.tileAt(0, 0) == nullptr; });
        // Calls are recorded as text with six decimals, so the whole string has to match.
        EXPECT_EQ(b.services.count(c.shake), 1) << c.recipeId;
        EXPECT_EQ(b.services.count("tile TileMeat"), 0) << "a recipe match charges nothing";
        ASSERT_EQ(b.recipeEffects.size(), 1u);
        // The effect is asked for even with id -1; the id is passed on as it is.
        EXPECT_EQ(b.recipeEffects[0].recipeId, c.recipeId);
        // The plain case must hit the frame exactly. Only the cases with an added wait are given
        // one frame of tolerance.
        EXPECT_NEAR(t.finished, t.written + 1 + c.extraFrames, c.extraFrames ? 1 : 0) << c.recipeId;
    }
}

TEST(MatchPlayback, RecipeMatchInTheCampaignCountsTheColourObjective) {
    // The flag is global, so it is cleared again before the checks. That is early enough because
    // the calls compared below are made as the batch starts, with no frame run.
    app::Main::isSinglePlayerFlow = true;
    BoardView b;
    b.build({"V"});
    auto tile = b.tileAt(0, 0);
    tile->SeasoningType = app::SeasoningTileType::Basil;
    b.play({b.view->CreateMatchTileAction(tile, true, true, 0, 3)});
    app::Main::isSinglePlayerFlow = false;
    // The full list is compared, which also shows that no tile was charged.
    EXPECT_EQ(b.services.calls, (std::vector<std::string>{"objective 6 1", "seasoning Basil"}));
}

// Removing the view leaves the tile in the model. With nothing to animate the batch ends in the
// first frame, and the tile is not cleared.
TEST(MatchPlayback, WithoutATileViewFinishesAtOnceAndWritesNothing) {
    BoardView b;
    b.build({"MD"});
    b.view->GetCellAt(0, 0)->RemoveTile();
    b.play({b.view->CreateMatchTileAction(b.tileAt(0, 0), false, true, 0, -1)});
    const Timeline t = watch(b, [&] { return b.tileAt(0, 0) == nullptr; });
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(t.written, -1);
}

TEST(MatchPlayback, SeasonedTilePlaysThePickupOfItsSeasoning) {
    BoardView b;
    b.build({"MD"});
    auto tile = b.tileAt(1, 0);
    tile->SeasoningType = app::SeasoningTileType::Gravy;
    b.play({b.view->CreateMatchTileAction(tile, false, true, 0, -1)});
    b.step();
    auto pickups = b.world.findComponents<app::SeasoningCollectPS>();
    ASSERT_EQ(pickups.size(), 1u);
    // The pickup hangs under the cell and not under the tile, whose view is destroyed at the end
    // of the pop.
    EXPECT_EQ(pickups[0]->transform().parent(), &b.view->GetCellAt(1, 0)->transform());
    // The seasoning is shown by the start frame in the sheet, 2 for gravy, and the pickup is
    // played once.
    EXPECT_EQ(app::LookOf(pickups[0]->pickupPS)->startFrame, 2);
    EXPECT_EQ(app::LookOf(pickups[0]->pickupPS)->playCount, 1);
    EXPECT_EQ(b.services.count("seasoning Gravy"), 1);
}

// The burst is placed by the width of the row, not by the tile, which sits in column 0 in both
// cases. Half the width, rounded down, gives column 4 for eight columns and 3 for seven. An even
// width adds an offset of half a cell.
TEST(MatchPlayback, LineSpecialBurstRunsFromTheMiddleColumn) {
    struct Case {
        const char* row;
        int column;
        float x;
    };
    for (const Case& c : {Case{"MMMMMMMM", 4, 0.5f}, Case{"MMMMMMM", 3, 0}}) {
        BoardView b;
        b.build({c.row});
        auto tile = b.tileAt(0, 0);
        tile->SpecialType = app::SpecialTileType::Horizontal;
        b.play({b.view->CreateMatchTileAction(tile, false, true, 0, -1)});
        b.step();
        auto lines = b.world.findComponents<app::LineBurstPS>();
        ASSERT_EQ(lines.size(), 1u) << c.row;
        EXPECT_EQ(lines[0]->transform().parent(), &b.view->GetCellAt(c.column, 0)->transform());
        EXPECT_FLOAT_EQ(lines[0]->transform().localPosition().x, c.x * b.view->cellSize().x);
        EXPECT_EQ(app::LookOf(lines[0]->colorPS)->startColor, app::LineBurstPS::meatColor);
        EXPECT_EQ(app::LookOf(lines[0]->texPS1)->sheetRow, 0);
        EXPECT_TRUE(lines[0]->mainPS->isPlaying());
    }
}

// The flight time depends on the distance to the target, and the tile stays in its model cell
// until the flight is over.
TEST(TweenToSpecialPlayback, FliesIntoTheSpecialsCellThenLeavesTheModel) {
    BoardView b;
    b.build({"MMM"});
    auto tile = b.tileAt(0, 0);
    tile->SeasoningType = app::SeasoningTileType::Mayo;
    auto target = b.tileAt(2, 0);
    b.play({b.view->CreateTweenToSpecialTileAction(tile, target, false)});
    // All three calls come from starting the batch, before a frame has run. They are compared in
    // order.
    EXPECT_EQ(b.services.calls,
              (std::vector<std::string>{"tile TileMeat", "own seasoning Mayo 1", "food TileMeat"}));
    const Timeline t = watch(b, [&] { return b.tileAt(0, 0) == nullptr; });
    // Two cells away: 2 x 0.1 + 0.1 = 0.3 s, the first step in the start frame.
    EXPECT_NEAR(t.written, 18, 1);
    EXPECT_EQ(t.finished, t.written + 1);
    EXPECT_EQ(b.viewAt(0, 0), nullptr);
}

TEST(ConvertSpecialPlayback, PutsTheNewSpecialInTheModelAfterBothDelays) {
    BoardView b;
    b.build({"MMM"});
    auto tile = b.tileAt(1, 0);
    tile->SeasoningType = app::SeasoningTileType::Gold;
    auto special = std::make_shared<app::VirtualTile>(TileType::TileMeat, app::GridIndex{1, 0},
                                                      app::SpecialTileType::Horizontal);
    b.play({b.view->CreateConvertSpecialTileAction(tile, special, false, -1, 0.1f, 0.2f)});
    EXPECT_EQ(b.services.calls,
              (std::vector<std::string>{"tile TileMeat", "own seasoning Gold 1"}));
    // Compares the pointers: the model must hold the very object handed to the action, not an
    // equal one.
    const Timeline t = watch(b, [&] { return b.tileAt(1, 0) == special; });
    // 0.1 s then 0.2 s, each resuming in the first frame after it has passed;
    // the finish ends that same frame.
    EXPECT_NEAR(t.written, 19, 1);
    EXPECT_EQ(t.finished, t.written);
    EXPECT_EQ(b.viewAt(1, 0)->skinName(), "tile_red_special_horizontal");
}

// A recipe id adds half a second between the two delays and two seconds after the write. The write
// is then due in frame 1 + 30 + 1 = 32 and the finish near 152.
TEST(ConvertSpecialPlayback, RecipeIdAddsItsEffectAndWaits) {
    BoardView b;
    b.build({"MMM"});
    auto special = std::make_shared<app::VirtualTile>(TileType::TileMeat, app::GridIndex{1, 0},
                                                      app::SpecialTileType::Cross);
    b.play({b.view->CreateConvertSpecialTileAction(b.tileAt(1, 0), special, true, 11, 0, 0)});
    const Timeline t = watch(b, [&] { return b.tileAt(1, 0) == special; });
    // 0 (next frame) + 0.5 s + 0 (next frame); then 2 s before the finish.
    EXPECT_NEAR(t.written, 32, 1);
    EXPECT_NEAR(t.finished, t.written + 120, 1);
    // The new tile was made with the meat kind, yet for a Cross special the view shows the kind
    // that matches nothing.
    EXPECT_EQ(b.viewAt(1, 0)->Type(), TileType::TileSpecialNoMatch);
    ASSERT_EQ(b.recipeEffects.size(), 1u);
    // The effect gets the kind the tile had before it was converted.
    EXPECT_EQ(b.recipeEffects[0].from, TileType::TileMeat);
}

// Every kind of block leaves both the model and the view. Concrete alone also clears the tile in
// the model under it.
TEST(BlockPlayback, BreaksTheBlockThenClearsTheModel) {
    struct Case {
        BlockType type;
        bool clearsTile;
    };
    for (const Case& c : {Case{BlockType::ICE, false}, Case{BlockType::CONCRETE, true},
                          Case{BlockType::LOCK, false}, Case{BlockType::JELLY, false}}) {
        BoardView b;
        b.build({"MD"}, {{{0, 0}, c.type}});
        auto block = b.model->GetVirtualCellAt(0, 0)->virtualBlock;
        app::Tile* tileView = b.viewAt(0, 0);
        b.play({b.view->CreateBlockAction(block, 0, -1)});
        const Timeline t =
            watch(b, [&] { return b.model->GetVirtualCellAt(0, 0)->virtualBlock == nullptr; });
        // The block must still be there after the first frame, as its removal is animated before
        // the model changes.
        ASSERT_GT(t.written, 1);
        EXPECT_EQ(t.finished, t.written + 1);
        EXPECT_EQ(b.view->GetCellAt(0, 0)->CellBlock(), nullptr);
        EXPECT_EQ(b.tileAt(0, 0) == nullptr, c.clearsTile);
        // Holds for concrete too: its tile is gone from the model, but this playback leaves the
        // view where it is.
        EXPECT_EQ(b.viewAt(0, 0), tileView) << "the tile view stays";
    }
}

// The campaign flag stays set while the batch plays and is cleared before the checks, so a failing
// check cannot leave it on for other tests.
TEST(BlockPlayback, IceInTheCampaignCountsForTheIceQuests) {
    app::Main::isSinglePlayerFlow = true;
    BoardView b;
    b.build({"M"}, {{{0, 0}, BlockType::ICE}});
    b.play({b.view->CreateBlockAction(b.model->GetVirtualCellAt(0, 0)->virtualBlock, 0, 4)});
    // The condition is never true, so this simply runs the board until the batch finishes.
    watch(b, [] { return false; });
    app::Main::isSinglePlayerFlow = false;
    EXPECT_EQ(b.services.count("ice quest"), 1);
    EXPECT_EQ(b.finished, 1);
}

// A block without a view must not take away the view of a tile the model keeps.
TEST(BlockPlayback, MissingBlockViewKeepsALiveTilesView) {
    BoardView b;
    b.build({"MD"}, {{{0, 0}, BlockType::ICE}});
    // Only the view of the block goes; the model still has the block and the tile under it.
    b.view->GetCellAt(0, 0)->RemoveBlock();
    app::Tile* tileView = b.viewAt(0, 0);
    auto block = b.model->GetVirtualCellAt(0, 0)->virtualBlock;
    b.play({b.view->CreateBlockAction(block, 0, -1)});
    const Timeline t = watch(b, [] { return false; });
    EXPECT_EQ(t.finished, 2);  // the delay's frame, then one more
    EXPECT_EQ(b.viewAt(0, 0), tileView);
    EXPECT_TRUE(tileView->alive());
    EXPECT_NE(b.tileAt(0, 0), nullptr);
    EXPECT_EQ(b.model->GetVirtualCellAt(0, 0)->virtualBlock, block) << "nothing written";
}

// The counterpart of the test above. Here the model has no tile in the cell, so the view left
// there belongs to nothing and is removed. What the model holds decides between the two.
TEST(BlockPlayback, MissingBlockViewDropsAStaleTileView) {
    BoardView b;
    b.build({"MD"}, {{{0, 0}, BlockType::ICE}});
    b.view->GetCellAt(0, 0)->RemoveBlock();
    b.model->ClearTileAt({0, 0});
    b.play({b.view->CreateBlockAction(b.model->GetVirtualCellAt(0, 0)->virtualBlock, 0, -1)});
    watch(b, [] { return false; });
    EXPECT_EQ(b.viewAt(0, 0), nullptr);
}

// A removal the block refuses (it is already breaking) must not stall the board.
TEST(BlockPlayback, RefusedRemovalStillClearsAndFinishes) {
    BoardView b;
    b.build({"MD"}, {{{1, 0}, BlockType::ICE}});
    app::CellBlock* blockView = b.view->GetCellAt(1, 0)->CellBlock();
    // The first call starts the removal and returns something to wait for. The second is refused
    // with null, and the playback below meets the same refusal.
    ASSERT_NE(blockView->AnimateRemoval(), nullptr);
    ASSERT_EQ(blockView->AnimateRemoval(), nullptr);
    b.play({b.view->CreateBlockAction(b.model->GetVirtualCellAt(1, 0)->virtualBlock, 0, -1)});
    const Timeline t =
        watch(b, [&] { return b.model->GetVirtualCellAt(1, 0)->virtualBlock == nullptr; });
    EXPECT_GT(t.written, 0);
    EXPECT_EQ(t.finished, t.written + 1);
    // The finished action has also left the model's list; one that stayed there would keep the
    // board busy.
    EXPECT_FALSE(b.model->HasGridActions());
}

// Each action names the cell whose view moves and the tile whose place it moves to, so a swap
// takes two actions that cross.
TEST(SwapPlayback, MovesTheViewOntoTheOtherCellAndWritesNothing) {
    BoardView b;
    b.build({"MD"});
    app::Tile* moving = b.viewAt(0, 0);
    auto left = b.tileAt(0, 0);
    auto right = b.tileAt(1, 0);
    b.play(
        {b.view->CreateSwapTileAction({0, 0}, right), b.view->CreateSwapTileAction({1, 0}, left)});
    const Timeline t = watch(b, [] { return false; });
    // 0.25 s: 15 frames of movement, the first in the start frame.
    EXPECT_NEAR(t.finished, 15, 1);
    // The distance is measured between the cells themselves, so it includes the spacing and does
    // not depend on the board's size.
    const float pitch = b.view->GetCellAt(1, 0)->rectTransform()->anchoredPosition().x -
                        b.view->GetCellAt(0, 0)->rectTransform()->anchoredPosition().x;
    EXPECT_FLOAT_EQ(moving->rectTransform()->anchoredPosition().x, pitch);
    EXPECT_EQ(b.tileAt(0, 0), left) << "the swap completion exchanges the model";
}

TEST(SwapPlayback, ZeroDurationSnapsAndAnEmptyCellMovesNothing) {
    app::BoardViewSettings s = test::shippedBoardSettings();
    s.cellSwapTweenDuration = 0;
    BoardView b(s);
    b.build({"MD"});
    app::Tile* moving = b.viewAt(0, 0);
    // The second action now has no view to move. It still has to finish, or the batch would never
    // report.
    b.view->GetCellAt(1, 0)->RemoveTile();
    b.play({b.view->CreateSwapTileAction({0, 0}, b.tileAt(1, 0)),
            b.view->CreateSwapTileAction({1, 0}, b.tileAt(0, 0))});
    // Checked before any step: with a duration of 0 the view is already moved when the batch
    // starts.
    EXPECT_NE(moving->rectTransform()->anchoredPosition().x, 0) << "snapped in the start frame";
    b.step();
    EXPECT_EQ(b.finished, 1);
}

// The durations in the data decide which of two running batches finishes
// first, and with it which next step (and seeded draw) comes first.
TEST(PlaybackOrder, DataDurationsDecideWhichBatchFinishesFirst) {
    // A match finishes in frame 26. A swap of 0.1 s takes about 6 frames and comes first; one of 1
    // s takes about 60 and comes second.
    for (float swap : {0.1f, 1.0f}) {
        app::BoardViewSettings s = test::shippedBoardSettings();
        s.cellSwapTweenDuration = swap;
        BoardView b(s);
        b.build({"MDG"});
        std::vector<std::string> order;
        // Makes an action the model knows about and that writes its name into the list when it
        // finishes. The list is captured by reference and has to outlive the action.
        auto record = [&](const char* name) {
            auto action = std::make_shared<app::GridAction>();
            b.model->AddGridAction(action);
            action->AddFinish([&order, name] { order.push_back(name); });
            return action;
        };
        auto swapAction = record("swap");
        swapAction->AddComponentAction(b.view->CreateSwapTileAction({0, 0}, b.tileAt(1, 0)));
        swapAction->AddComponentAction(b.view->CreateSwapTileAction({1, 0}, b.tileAt(0, 0)));
        auto matchAction = record("match");
        matchAction->AddComponentAction(
            b.view->CreateMatchTileAction(b.tileAt(2, 0), false, true, 0, -1));
        // Both start before the first step, the swap first each time. If the starting order
        // decided, the slow swap would still win.
        swapAction->Start();
        matchAction->Start();
        // 120 frames are enough for the slow swap, so both names are in the list.
        b.step(120);
        EXPECT_EQ(order, swap < 0.4f ? (std::vector<std::string>{"swap", "match"})
                                     : (std::vector<std::string>{"match", "swap"}))
            << swap;
    }
}

// Each wait costs at least one frame, even with a delay of 0. The recipe effect has one such wait
// and plays in frame 1; the conversion has two and writes in frame 2.
TEST(PlaybackWaits, ZeroDelayStillWaitsForTheNextFrame) {
    BoardView b;
    b.build({"MDG"}, {{{2, 0}, BlockType::ICE}});
    auto special = std::make_shared<app::VirtualTile>(TileType::TileDairy, app::GridIndex{1, 0},
                                                      app::SpecialTileType::Burst);
    b.play({b.view->CreateRecipeEffectAction(b.tileAt(0, 0), 4, 0, TileType::TileMeat,
                                             TileType::TileVeg)});
    // A second batch beside the first. Both add to the same finish count, so the 1 after the first
    // step means that the conversion is still running.
    b.play({b.view->CreateConvertSpecialTileAction(b.tileAt(1, 0), special, false, -1, 0, 0)});
    EXPECT_TRUE(b.recipeEffects.empty());
    EXPECT_NE(b.tileAt(1, 0), special);
    b.step();
    EXPECT_EQ(b.recipeEffects.size(), 1u);
    EXPECT_EQ(b.finished, 1) << "the recipe effect finishes in the frame it plays";
    b.step();
    EXPECT_EQ(b.tileAt(1, 0), special);
}

}  // namespace
