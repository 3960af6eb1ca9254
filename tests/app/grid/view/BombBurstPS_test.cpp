// The bomb burst and the seasoning pick-up sparkle.
#include <gtest/gtest.h>

#include "app/grid/view/BoardPrefabs.h"
#include "app/grid/view/BombBurstPS.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/SeasoningCollectPS.h"
#include "engine/world.h"

namespace {

// Plays two particle effects made from the default prefabs and reads the outcome from the look of
// their systems. A food kind sets the tint and the sheet row, and a seasoning sets the start
// frame; a kind without a setting keeps what the previous call left and still plays. That is why
// each test calls the same object twice, the second time with the kind that must change nothing.
TEST(BombBurst, FoodKindsTintAndPickTheirRowOthersOnlyPlay) {
    eng::World world;
    auto prefabs = app::BoardPrefabs::Defaults(nullptr);
    auto* bomb = prefabs.bombMatchParticle(nullptr)->getComponent<app::BombBurstPS>();
    bomb->SetTextureAndPlay(app::TileType::TileVeg);
    EXPECT_EQ(app::LookOf(bomb->colorPS1)->startColor, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(app::LookOf(bomb->colorPS2)->startColor, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(app::LookOf(bomb->texturePS)->sheetRow, 2);
    bomb->SetTextureAndPlay(app::TileType::TileSinglePlayerDrop);
    // Still the green from the veg call.
    EXPECT_EQ(app::LookOf(bomb->colorPS1)->startColor, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(app::LookOf(bomb->mainPS)->playCount, 2);
}

TEST(SeasoningCollect, SeasoningsPickTheirFrameNoneOnlyPlays) {
    eng::World world;
    auto prefabs = app::BoardPrefabs::Defaults(nullptr);
    auto* pickup = prefabs.seasoningCollect(nullptr)->getComponent<app::SeasoningCollectPS>();
    pickup->SetSeasoningTextureAndPlay(app::SeasoningTileType::Chocolate);
    EXPECT_EQ(app::LookOf(pickup->pickupPS)->startFrame, 8);
    pickup->SetSeasoningTextureAndPlay(app::SeasoningTileType::None);
    // Chocolate's frame 8 survives the call with None, and the play count of 2 shows that this
    // call played as well.
    EXPECT_EQ(app::LookOf(pickup->pickupPS)->startFrame, 8);
    EXPECT_EQ(app::LookOf(pickup->pickupPS)->playCount, 2);
}

}  // namespace
