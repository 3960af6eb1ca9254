// The line burst of a matched line special.
#include <gtest/gtest.h>

#include "app/grid/view/BoardPrefabs.h"
#include "app/grid/view/LineBurstPS.h"
#include "app/grid/view/ParticleLook.h"
#include "engine/world.h"

namespace {

using app::LineBurstPS;
using app::TileType;

// Plays the horizontal line burst for the five food kinds and for one kind that is not a food. A
// food sets the tint of the colour system and one sheet row on both texture systems; the other
// kind leaves all three as they were. The main system plays in either case. World and prefabs are
// made anew for each case, so no colour, row or play count carries over.
TEST(LineBurst, FoodKindsSetColourAndRowOthersOnlyPlay) {
    struct Case {
        TileType type;
        eng::Color color;
        int row;
    };
    for (const Case& c : {Case{TileType::TileDairy, LineBurstPS::dairyColor, 4},
                          Case{TileType::TileMeat, LineBurstPS::meatColor, 0},
                          Case{TileType::TileGrain, LineBurstPS::grainColor, 3},
                          Case{TileType::TileVeg, LineBurstPS::vegColor, 2},
                          Case{TileType::TileCandy, LineBurstPS::candyColor, 1},
                          Case{TileType::TileSpecialNoMatch, {0.5f, 0.5f, 0.5f, 1}, 7}}) {
        eng::World world;
        auto prefabs = app::BoardPrefabs::Defaults(nullptr);
        auto* line = prefabs.horizontalSpecial(nullptr)->getComponent<LineBurstPS>();
        // What the template already has stays for kinds outside the five foods.
        app::LookOf(line->colorPS)->startColor = {0.5f, 0.5f, 0.5f, 1};
        // Row 7 lies outside the foods' rows 0 to 4, so a row that was kept cannot pass for one
        // that was set.
        app::LookOf(line->texPS1)->sheetRow = 7;
        app::LookOf(line->texPS2)->sheetRow = 7;
        line->SetTextureAndPlay(c.type);
        EXPECT_EQ(app::LookOf(line->colorPS)->startColor, c.color);
        EXPECT_EQ(app::LookOf(line->texPS1)->sheetRow, c.row);
        EXPECT_EQ(app::LookOf(line->texPS2)->sheetRow, c.row);
        EXPECT_TRUE(line->mainPS->isPlaying());
        // Counts from a new prefab, so 1 means that this call started the burst exactly once.
        EXPECT_EQ(app::LookOf(line->mainPS)->playCount, 1);
    }
}

}  // namespace
