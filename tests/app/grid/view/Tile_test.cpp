// The tile view: skin names and the animation gate.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"

namespace {

using app::SeasoningTileType;
using app::SpecialTileType;
using app::Tile;
using app::TileType;
using test::BoardView;

// Checks the static functions that build skin names, then the animation rules of a live tile. The
// live tests share a one-cell board with a meat tile that has already had its first frame; they
// call a gesture, step some frames and read the animation names from the tracks. Track 0 holds the
// tile's state and track 1 the nudge. Calls depend on what came before: an untap needs a tap, a
// hint needs an idling tile, and a popping tile takes neither a tap nor another pop.
TEST(TileSkins, NamesFollowKindSpecialAndSeasoning) {
    struct Case {
        std::string got, want;
    };
    // Names grow from the kind's colour, as in tile_red plus _special_vertical. Cross uses the
    // rainbow skin instead, Square falls back to the plain food skin, and a blank tile has an
    // empty name. With no seasoning the stem and its underscore remain, "tile_red_", which differs
    // from the plain skin name.
    for (const Case& c : {
             Case{Tile::GetTileSkinName(TileType::TileDairy), "tile_yellow"},
             Case{Tile::GetTileSkinName(TileType::TileSinglePlayerDrop), "tile_hashtag"},
             Case{Tile::GetTileSkinName(TileType::TileBlank), ""},
             Case{Tile::GetSpecialSkinNameForTile(SpecialTileType::Vertical, TileType::TileMeat),
                  "tile_red_special_vertical"},
             Case{Tile::GetSpecialSkinNameForTile(SpecialTileType::Cross, TileType::TileVeg),
                  "tile_rainbow_cross"},
             Case{Tile::GetSpecialSkinNameForTile(SpecialTileType::Square, TileType::TileGrain),
                  "tile_brown"},
             Case{
                 Tile::GetSeasoningSkinNameForTile(SeasoningTileType::Ketchup, TileType::TileDairy),
                 "tile_yellow_seasoning_ketchup"},
             Case{Tile::GetSeasoningSkinNameForTile(SeasoningTileType::Chocolate,
                                                    TileType::TileCandy),
                  "tile_pink_seasoning_chocolate"},
             Case{Tile::GetSeasoningSkinNameForTile(SeasoningTileType::None, TileType::TileMeat),
                  "tile_red_"},
         })
        EXPECT_EQ(c.got, c.want);
}

class TileView : public ::testing::Test {
protected:
    void SetUp() override {
        b.build({"M"});
        b.step();  // the tile's own first frame
        tile = b.viewAt(0, 0);
    }
    std::string track(int i) const { return tile->CurrentAnimation(i); }

    BoardView b;
    Tile* tile = nullptr;
};

TEST_F(TileView, TapGoesToSelectedAndUntapBackToIdle) {
    tile->UnTap();
    EXPECT_EQ(track(0), "tile_idle") << "untap needs a tap first";
    tile->Tap();
    EXPECT_EQ(track(0), "tile_tap");
    // Twelve frames are enough for the short tap animation to end and the next one to take over by
    // itself.
    b.step(12);
    EXPECT_EQ(track(0), "tile_selected");
    tile->UnTap();
    EXPECT_EQ(track(0), "tile_untap");
    b.step(12);
    EXPECT_EQ(track(0), "tile_idle");
    EXPECT_TRUE(tile->idling());
}

TEST_F(TileView, HintNeedsAnIdlingTile) {
    // Set up before its first frame, a new tile has not idled since.
    EXPECT_FALSE(tile->idling());
    // Ignored although track 0 shows tile_idle: the gate is idling(), not the name of the
    // animation. After the call to Idle() the same hint is accepted.
    tile->Hint();
    EXPECT_EQ(track(0), "tile_idle");
    tile->Idle();
    tile->Hint();
    EXPECT_EQ(track(0), "tile_hint");
}

TEST_F(TileView, APoppingTileAcceptsNothingMore) {
    // The first pop returns something to wait on and lifts the tile to sorting order 12. The
    // second returns null, so a caller has to check the result before waiting on it.
    ASSERT_NE(tile->Pop(true), nullptr);
    EXPECT_EQ(tile->GetSortingGroup().sortingOrder, 12);
    EXPECT_TRUE(tile->spawnMovingTile());
    tile->Tap();
    EXPECT_EQ(tile->Pop(false), nullptr);
    EXPECT_EQ(track(0), "tile_pop");
}

TEST_F(TileView, NudgeOnTrackOneReturnsToUntapAndIdle) {
    tile->Tap();
    b.step(12);
    tile->Nudge(pw::INPUT_TYPE::SWIPE_LEFT);
    EXPECT_EQ(track(1), "nudge_left");
    tile->Nudge(pw::INPUT_TYPE::MOUSE_L);
    EXPECT_EQ(track(1), "nudge_left") << "not a swipe: nothing";
    // Once the nudge has run out, track 1 is empty and the selection from the earlier tap is
    // released through tile_untap.
    b.step(13);
    EXPECT_EQ(track(1), "");
    EXPECT_EQ(track(0), "tile_untap");
    b.step(12);
    EXPECT_EQ(track(0), "tile_idle");
}

TEST_F(TileView, CrossTurnsTheKindIntoNoMatch) {
    tile->SetSpecialTile(SpecialTileType::Cross);
    EXPECT_EQ(tile->skinName(), "tile_rainbow_cross");
    // The meat kind is no longer on the view after this, so code that needs the food must read
    // Type() before making the tile a cross.
    EXPECT_EQ(tile->Type(), TileType::TileSpecialNoMatch);
    EXPECT_EQ(track(0), "tile_idle");
}

TEST_F(TileView, SquareKeepsTheFoodSkinAndBurstIdlesItsOwnWay) {
    tile->SetSpecialTile(SpecialTileType::Square);
    EXPECT_EQ(tile->skinName(), "tile_red");
    EXPECT_EQ(track(0), "tile_idle");
    // Applied to the tile that was just made a square, so both the skin and the idle animation
    // have to be replaced.
    tile->SetSpecialTile(SpecialTileType::Burst);
    EXPECT_EQ(tile->skinName(), "tile_red_special_burst");
    EXPECT_EQ(track(0), "special_burst_idle");
}

TEST_F(TileView, BlankKindKeepsTheSkinButShedsAChildAndIdles) {
    b.world.createObject("marker", &tile->gameObject());
    tile->SetTileType(TileType::TileBlank);
    // A blank kind has no skin name to switch to, so the view keeps the red one while Type()
    // already says blank.
    EXPECT_EQ(tile->skinName(), "tile_red");
    EXPECT_EQ(tile->Type(), TileType::TileBlank);
    // The child is counted after a frame has passed, when its removal has taken effect.
    b.step();
    EXPECT_EQ(tile->transform().childCount(), 0);
    EXPECT_EQ(track(0), "tile_idle");
}

TEST_F(TileView, FlipWaitsForItsDelay) {
    tile->Flip(0.5f);
    EXPECT_EQ(track(0), "tile_flip");
    // The flip is the current entry at once and the wait sits in that entry's delay, so the name
    // alone does not tell whether the tile has begun to turn.
    EXPECT_GT(tile->SkeletonAnim()->state().getCurrent(0)->delay(), 0);
}

}  // namespace
