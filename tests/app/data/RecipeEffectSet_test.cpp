/*
 * Checks the path of a tier's effect text: ParseEffectSets turns each bracketed group into one
 * set, ValidateEffectSets lengthens a tile list that is too short, and TileForSet answers the tile
 * for a position. All sets of a tier share one tile list, taken from the last group, so tiles
 * written in earlier groups are lost. Parsing replaces the previous sets and turns unknown names
 * into defaults with a logged error.
 */
#include "app/data/RecipeEffectSet.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using app::RecipeEffect;
using app::TileType;

struct ParseCase {
    const char* text;
    std::vector<RecipeEffect> effects;
    app::TileTypeList tiles;  // the shared list
    const char* logged;       // "" for none
};

TEST(RecipeEffectSetTest, ParsesTheTierTextIntoSetsSharingTheLastGroupsTiles) {
    // Effect names ignore case, tile names do not: tilemeat is unknown and becomes TileDairy.
    // Numbers work for both, so 3 with blanks around it is DESTROY and 1 is TileMeat, while tile 7
    // is out of range.
    const ParseCase cases[] = {
        {"[DESTROY:TileMeat]", {RecipeEffect::DESTROY}, {TileType::TileMeat}, ""},
        {"[conversion:TileMeat:TileVeg]",
         {RecipeEffect::CONVERSION},
         {TileType::TileMeat, TileType::TileVeg},
         ""},
        {"[SHUFFLE][CONVERSION:TileMeat:TileVeg]",
         {RecipeEffect::SHUFFLE, RecipeEffect::CONVERSION},
         {TileType::TileMeat, TileType::TileVeg},
         ""},
        {"[CONVERSION:TileMeat][DESTROY]",
         {RecipeEffect::CONVERSION, RecipeEffect::DESTROY},
         {},
         ""},
        {"[DESTROY:tilemeat]",
         {RecipeEffect::DESTROY},
         {TileType::TileDairy},
         "Error parsing tile type."},
        {"[FREEZE]", {RecipeEffect::CONVERSION}, {}, "Error parsing recipe effect."},
        {"[ 3 :1]", {RecipeEffect::DESTROY}, {TileType::TileMeat}, ""},
        {"[DESTROY:7]", {RecipeEffect::DESTROY}, {TileType::TileDairy}, "Error parsing tile type."},
        {"", {}, {}, ""},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        app::RecipeEffectSets sets{{RecipeEffect::STEAL, nullptr}};  // replaced
        app::ParseEffectSets(c.text, sets);
        ASSERT_EQ(sets.size(), c.effects.size()) << c.text;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            EXPECT_EQ(sets[i].Effect(), c.effects[i]) << c.text;
            EXPECT_EQ(sets[i].TileTypes(), c.tiles) << c.text;
            EXPECT_TRUE(sets[i].SharesTilesWith(sets[0])) << c.text;
        }
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.text;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.text;
        }
    }
}

TEST(RecipeEffectSetTest, TheSetAtPositionITakesTileIAndNothingPastTheList) {
    app::RecipeEffectSets sets;
    app::ParseEffectSets("[SHUFFLE][CONVERSION:TileMeat:TileVeg]", sets);
    // The position counts sets, including those that need no tile: SHUFFLE at 0 uses up TileMeat,
    // and CONVERSION at 1 gets TileVeg.
    EXPECT_EQ(app::TileForSet(sets, 0), TileType::TileMeat);
    EXPECT_EQ(app::TileForSet(sets, 1), TileType::TileVeg);
    EXPECT_EQ(app::TileForSet(sets, 2), std::nullopt);
    EXPECT_EQ(sets[0].TileAt(5), std::nullopt);

    app::ParseEffectSets("[CONVERSION:TileMeat][DESTROY]", sets);
    EXPECT_EQ(app::TileForSet(sets, 0), std::nullopt);
}

TEST(RecipeEffectSetTest, ValidationPadsAShortListAndKeepsItShared) {
    struct Case {
        const char* text;
        app::TileTypeList repaired;  // empty: no repair
    };
    // Position matters in the repair: GAIN_LIKES stands second, so one TileCandy is doubled to
    // reach it. A swap needs two tiles by itself, and an empty list is filled with TileDairy.
    const Case cases[] = {
        {"[DESTROY:TileMeat][EXPLODE:TileMeat:TileMeat]", {}},
        {"[HORIZONTAL_WIPE][VERTICAL_WIPE]", {}},
        {"[DESTROY:TileMeat][EXPLODE:TileVeg]", {TileType::TileVeg, TileType::TileVeg}},
        {"[CONVERSION:TileMeat][DESTROY]", {TileType::TileDairy, TileType::TileDairy}},
        {"[SWAP_DESIGNATED_TILES:TileMeat]", {TileType::TileMeat, TileType::TileMeat}},
        {"[SHUFFLE][GAIN_LIKES:TileCandy]", {TileType::TileCandy, TileType::TileCandy}},
    };
    for (const auto& c : cases) {
        app::RecipeEffectSets sets;
        app::ParseEffectSets(c.text, sets);
        // A copy, because the repair changes the shared list.
        const app::TileTypeList before = sets[0].TileTypes();
        eng::LogCapture log;
        const bool clean = app::ValidateEffectSets(sets, "recipe 9 tier 1");
        EXPECT_EQ(clean, c.repaired.empty()) << c.text;
        EXPECT_EQ(sets[0].TileTypes(), c.repaired.empty() ? before : c.repaired) << c.text;
        EXPECT_EQ(log.containsPart("recipe 9 tier 1:"), !clean) << c.text;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            EXPECT_TRUE(sets[i].SharesTilesWith(sets[0])) << c.text;
            // Effects that need no tile may stand past the list's end, as the two wipes do with an
            // empty list.
            if (app::RecipeEffectTilesNeeded(sets[i].Effect()) > 0) {
                EXPECT_TRUE(app::TileForSet(sets, i).has_value()) << c.text;
            }
        }
    }
}

}  // namespace
