/*
 * Drives recipe effects on small boards written as rows of letters and checks what they decide
 * before and after the board settles. Table cases lay out a board, build one recipe from an effect
 * text, run it, and compare both the actions made and the number of random draws with fixed
 * values. Each case then settles and must leave no effect playing and no grid action on the board.
 * The separate tests cover what the table does not express, such as likes totals, kingdom and
 * single-player settings, direct calls to the tile pickers, and recipes that find nothing to do.
 * The last one fires the shipped recipe manifest at three levels.
 */
#include "app/recipes/RecipeEffects.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include <cstdlib>
#include <filesystem>

#include "app/data/Manifests.h"
#include "app/recipes/RecipeEffectFixture.h"
#include "engine/assets/asset_store.h"

namespace recipes_test {
namespace {

using app::BlockType;
using app::GridIndex;
using app::SpecialTileType;

// One table row. Cells are written column first, then row counted from the bottom, although the
// board text is given top row first. In the first case the D ending the top row of five is cell
// 4,4 and the V starting the bottom row is 0,0.
struct EffectCase {
    const char* name;
    const char* effect;  // the tier's effect text
    int recipeId;
    int level;
    std::vector<std::string> rows;  // top row first
    std::vector<std::pair<GridIndex, SpecialTileType>> specials;
    std::vector<std::pair<GridIndex, BlockType>> blocks;
    // One entry per action, a letter and its cell, with ">" and the new kind for tile changes and
    // specials. The text is compared whole, so an extra, missing or reordered entry fails the
    // case.
    const char* expected;  // summary of the actions made
    // Exact number of random draws the effects may take. Both phones replay a recipe from a shared
    // seed, so an extra draw changes later results even when the actions look right.
    int draws;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EffectCase. Failure messages then show the case name instead of a dump of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// The list is built on the first call, so the suite instantiation below does not depend on the
// order in which globals are initialised.
const std::vector<EffectCase>& cases() {
    // Worked example for the bombs: a centre at 2,2 takes itself and four neighbours. At corner
    // 0,0 the left and lower arms would leave the board, so the other two reach one cell further,
    // giving 0,0 0,1 0,2 1,0 2,0. Two corner bombs therefore make ten matches. For conversion, the
    // rows MDP over MVM change D at 1,1 and V at 1,0 to M and leave the drop item P alone.
    static const std::vector<EffectCase> list = {
        {"destroy takes the other kinds",
         "[DESTROY:TileMeat]",
         1,
         1,
         {"MMMMD", "MMMMM", "MMMMM", "MMMMM", "VMMMM"},
         {},
         {},
         "M@0,0 M@4,4",
         2},
        {"destroy one of a kind skips candy",
         "[DESTROY_ONE_OF_A_KIND]",
         16,
         1,
         {"CCCCM", "CCCDC", "CCVCC", "CGCCC", "CCCCC"},
         {},
         {},
         "M@1,1 M@2,2 M@3,3 M@4,4",
         4},
        {"one bomb of five around a centre",
         "[DESTROY_BOMB_EFFECT:TileVeg]",
         11,
         1,
         {"VVVVV", "VVVVV", "VVDVV", "VVVVV", "VVVVV"},
         {},
         {},
         "M@1,2 M@2,1 M@2,2 M@2,3 M@3,2",
         1},
        {"bombs in the corners close their arms",
         "[DESTROY_BOMB_EFFECT:TileCandy]",
         8,
         2,
         {"DDDDC", "DDDDD", "DDDDD", "DDDDD", "CDDDD"},
         {},
         {},
         "M@0,0 M@0,1 M@0,2 M@1,0 M@2,0 M@2,4 M@3,4 M@4,2 M@4,3 M@4,4",
         2},
        {"explode spares a drop item",
         "[EXPLODE:TileVeg]",
         3,
         1,
         {"DDD", "DDD", "VPD"},
         {},
         {},
         "M@0,0 M@0,1",
         0},
        {"horizontal wipe takes a row",
         "[HORIZONTAL_WIPE]",
         19,
         1,
         {"DMG"},
         {},
         {},
         "M@0,0 M@1,0 M@2,0",
         1},
        {"vertical wipe takes a column",
         "[VERTICAL_WIPE]",
         7,
         1,
         {"D", "M", "G"},
         {},
         {},
         "M@0,0 M@0,1 M@0,2",
         1},
        {"cross wipe takes the middle lines",
         "[CROSS_WIPE]",
         2,
         1,
         {"DMG", "MGD", "GDM"},
         {},
         {},
         "M@0,1 M@1,0 M@1,1 M@1,2 M@2,1",
         0},
        {"triple wipe horizontal",
         "[TRIPLE_WIPE_HORIZONTAL]",
         2,
         1,
         {"DMG", "MGD", "GDM", "DMG", "MGD"},
         {},
         {},
         "M@0,1 M@0,2 M@0,3 M@1,1 M@1,2 M@1,3 M@2,1 M@2,2 M@2,3",
         0},
        {"triple wipe vertical",
         "[TRIPLE_WIPE_VERTICAL]",
         2,
         1,
         {"DMGVC", "MGVCD"},
         {},
         {},
         "M@1,0 M@1,1 M@2,0 M@2,1 M@3,0 M@3,1",
         0},
        {"a destroyed tile breaks its ice and the concrete beside it",
         "[DESTROY:TileMeat]",
         1,
         1,
         {"MM", "DM"},
         {},
         {{{0, 0}, BlockType::ICE}, {{0, 1}, BlockType::CONCRETE}},
         "B@0,0 B@0,1 M@0,0",
         1},
        {"conversion spares drop items",
         "[CONVERSION:TileMeat]",
         0,
         1,
         {"MDP", "MVM"},
         {},
         {},
         "T@1,0>M T@1,1>M",
         2},
        {"shuffle moves every kind on", "[SHUFFLE]", 17, 1, {"VC"}, {}, {}, "T@0,0>C T@1,0>D", 0},
        {"swap random skips its own kind",
         "[SWAP_RANDOM:TileGrain]",
         3,
         1,
         {"DG"},
         {},
         {},
         "T@0,0>M",
         2},
        {"designated tiles swap kinds",
         "[SWAP_DESIGNATED_TILES:TileMeat:TileVeg]",
         4,
         1,
         {"MVD"},
         {},
         {},
         "T@0,0>V T@1,0>M",
         2},
        {"create special by recipe 5 makes a burst",
         "[CREATE_SPECIAL:TileMeat]",
         5,
         1,
         {"DDD", "DMD", "DDD"},
         {},
         {},
         "S@1,1>B",
         2},
        {"recipe 18 converts first",
         "[CREATE_SPECIAL:TileGrain]",
         18,
         1,
         {"GM"},
         {},
         {},
         "S@0,0>H T@1,0>G",
         3},
        {"a cross is not made into a food kind",
         "[CREATE_SPECIAL:TileGrain]",
         18,
         1,
         {"GX"},
         {{{1, 0}, SpecialTileType::Cross}},
         {},
         "S@0,0>H",
         2},
        {"special cluster fires the specials",
         "[SPECIAL_CLUSTER:TileDairy]",
         6,
         1,
         {"D"},
         {{{0, 0}, SpecialTileType::Horizontal}},
         {},
         "M@0,0",
         1},
        {"gain likes shows the vegetables",
         "[GAIN_LIKES:TileDairy]",
         2,
         1,
         {"VVD"},
         {},
         {},
         "P@0,0 P@1,0",
         0},
        {"ice only where no block is",
         "[CREATE_BLOCK:TileMeat]",
         13,
         1,
         {"MM"},
         {},
         {{{1, 0}, BlockType::ICE}},
         "I@0,0",
         1},
    };
    return list;
}

// WithParamInterface adds the case parameter to the same fixture that the plain tests below use,
// so both kinds share one set of helpers.
class RecipeEffectsTable : public RecipeEffectFixture,
                           public ::testing::WithParamInterface<EffectCase> {};

// The checks come in two stages: first what the effects decided, then whether the board is
// released once everything has played out.
TEST_P(RecipeEffectsTable, DecidesDrawsAndSettles) {
    const EffectCase& c = GetParam();
    setRows(c.rows);
    for (const auto& [at, kind] : c.specials)
        setSpecial(at, kind);
    for (const auto& [at, type] : c.blocks)
        setBlock(at, type);
    ASSERT_TRUE(makeRecipe(c.recipeId, c.level, c.effect));
    // The seed is read after the recipe is built and just before the effects run, so only draws
    // made by the effects are counted.
    const std::int32_t before = seedNow();
    runEffects();
    EXPECT_EQ(summary(), c.expected);
    EXPECT_EQ(drawsSince(before), c.draws);
    // The summary and the draw count must be read before this, because settling can resolve new
    // runs and add more actions.
    settle();
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(board->HasGridActions()) << "the board is handed back";
    // Only a lower bound, since the table does not fix how often the buttons are enabled while the
    // board settles.
    EXPECT_GE(enables, 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, RecipeEffectsTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique in the suite. Two case names that
                             // differ only in punctuation or spaces would collide here. The cast
                             // is needed because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

using RecipeEffectsTest = RecipeEffectFixture;

// Results come column by column, from the bottom up. With false the search returns the two
// ordinary Meats and the Cross, and with true only the Horizontal. The force-locked Meat at 2,0 is
// in neither list.
TEST_F(RecipeEffectsTest, FindPossibleTilesSplitsPlainAndCascadableSpecials) {
    setRows({"MMD", "MMM"});
    setSpecial({0, 0}, SpecialTileType::Cross);
    // The type is set again after the Cross is made, so that the tile counts as Meat and the
    // search has to judge it by its special kind.
    board->GetVirtualCellAt(0, 0)->virtualTile->Type = app::TileType::TileMeat;
    setSpecial({1, 0}, SpecialTileType::Horizontal);
    board->GetVirtualCellAt(2, 0)->virtualTile->ForceLocked = true;
    const auto plain =
        app::RecipeEffects::FindPossibleTiles(*board, app::TileType::TileMeat, false);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0]->Index, (GridIndex{0, 0}));
    EXPECT_EQ(plain[1]->Index, (GridIndex{0, 1}));
    EXPECT_EQ(plain[2]->Index, (GridIndex{1, 1}));
    const auto specials =
        app::RecipeEffects::FindPossibleTiles(*board, app::TileType::TileMeat, true);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0]->Index, (GridIndex{1, 0}));
}

// Three tiles are asked for and two exist. Each one taken costs a draw and leaves the candidates,
// and the missing third must cost none, or the seed would move on for nothing.
TEST_F(RecipeEffectsTest, AddMatchTilesStopsDrawingWhenCandidatesRunOut) {
    setRows({"MD"});
    std::vector<app::VirtualTilePtr> taken,
        candidates{board->TileAt({0, 0}), board->TileAt({1, 0})};
    const std::int32_t before = seedNow();
    app::RecipeEffects::AddMatchTiles(taken, candidates, 3);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(drawsSince(before), 2);
}

// On a board of Meat alone this recipe has no target. Without the direct idle check and enable
// nothing would end the turn step, as no match is there to finish. The test does not settle, so
// both must happen within the run itself.
TEST_F(RecipeEffectsTest, AnEmptyDestroyHandsTheBoardBackAtOnce) {
    setRows({"MM"});
    makeRecipe(1, 1, "[DESTROY:TileMeat]");
    runEffects();
    EXPECT_TRUE(view.made.empty());
    EXPECT_EQ(view.idleChecks, 1);
    EXPECT_EQ(enables, 1);
}

// The first loss is 1.5 x 10 = 15, taking 100 to 85. In the second half the opponent holds only
// 20, and the total must stop at 0 instead of going negative.
TEST_F(RecipeEffectsTest, WipeAndBombTakeOpponentLikesButNeverBelowZero) {
    setRows({"DMG"});
    other->Score().setTotal(100);
    makeRecipe(19, 1, "[HORIZONTAL_WIPE]");
    runEffects();
    EXPECT_FLOAT_EQ(other->Score().Total(), 85) << "1.5 x the tile base score";
    // The wipe has to finish before the board is laid out again for the bomb.
    settle();
    setRows({"VVV", "VDV", "VVV"});
    other->Score().setTotal(20);
    makeRecipe(11, 1, "[DESTROY_BOMB_EFFECT:TileVeg]");
    runEffects();
    EXPECT_FLOAT_EQ(other->Score().Total(), 0);
    EXPECT_EQ(swipes.size(), 1u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfxRecipeSwish"), 1);
}

// The same board and recipe that cost the opponent 15 above must leave the total at 100 here.
TEST_F(RecipeEffectsTest, SinglePlayerTakesNoLikes) {
    singlePlayer = true;
    setRows({"DMG"});
    other->Score().setTotal(100);
    makeRecipe(19, 1, "[HORIZONTAL_WIPE]");
    runEffects();
    EXPECT_FLOAT_EQ(other->Score().Total(), 100);
}

// Elsewhere V moves on to C and C to D. In kingdom 0 the V skips Candy and becomes D, and the C
// already on the board is left as it is.
TEST_F(RecipeEffectsTest, ShuffleInKingdomZeroLeavesCandyOut) {
    kingdom = 0;
    setRows({"VC"});
    makeRecipe(17, 1, "[SHUFFLE]");
    runEffects();
    EXPECT_EQ(summary(), "T@0,0>D");
}

TEST_F(RecipeEffectsTest, SwapRandomChecksTheChangedCellsForRuns) {
    // Dairy becomes Meat beside two Meats: the run resolves like a move's.
    setRows({"DMMG"});
    makeRecipe(3, 1, "[SWAP_RANDOM:TileGrain]");
    runEffects();
    // Counted before settling, so that growth can only come from the resolved run and not from the
    // swap's own action.
    const std::size_t made = view.made.size();
    settle();
    EXPECT_GT(view.made.size(), made) << "the new run is matched";
    EXPECT_TRUE(playing().empty());
}

// The sum is paid twice: 40 when the effect runs and another 40 by the time it has settled, which
// makes 80.
TEST_F(RecipeEffectsTest, GainLikesPaysAtOnceAndAgainAtTheEnd) {
    setRows({"VVD"});
    makeRecipe(2, 3, "[GAIN_LIKES:TileDairy]");
    runEffects();
    EXPECT_FLOAT_EQ(owner->Score().Total(), 40) << "2 veg x 10 x 2";
    settle();
    EXPECT_FLOAT_EQ(owner->Score().Total(), 80);
}

// Covers the path where the conversions succeed but the step that should make a special finds no
// tile to use.
TEST_F(RecipeEffectsTest, RecipeEighteenWithoutSpecialCandidatesStillChecksItsConversions) {
    setRows({"MMG"});
    // No Grain left to make special once the Meats are converted: the
    // converted cells still get their check and the board comes back.
    board->GetVirtualCellAt(2, 0)->virtualTile->ForceLocked = true;
    makeRecipe(18, 1, "[CREATE_SPECIAL:TileGrain]");
    runEffects();
    EXPECT_EQ(view.idleChecks, 0) << "not before the conversions land";
    // The lock is needed only while the effects run; lifting it lets the cell take part in
    // settling.
    board->GetVirtualCellAt(2, 0)->virtualTile->ForceLocked = false;
    settle();
    EXPECT_GE(enables, 1);
    EXPECT_TRUE(playing().empty());
}

// These three effect names parse without binding a handler, so the recipe ends up with no effects.
// Triggering it must still ask for one idle check.
TEST_F(RecipeEffectsTest, EffectsWithoutHandlersBindNothing) {
    makeRecipe(1, 1, "[DESTROY_SQUARE:TileMeat][SPECIAL:TileMeat][STEAL:TileMeat]");
    EXPECT_TRUE(recipe->RecipeEffects().empty());
    setRows({"MD"});
    recipe->TriggerRecipeEffects();
    EXPECT_EQ(view.idleChecks, 1) << "the match is not left waiting";
}

// Only general rules are checked, not the actions of single recipes, so new manifest entries are
// covered without new expectations.
TEST_F(RecipeEffectsTest, EveryShippedRecipeFiresAndSettlesAtEveryLevel) {
    const char* env = std::getenv("QG_ASSETS");
    // QG_ASSETS overrides the folder. Otherwise the path climbs three directories from this source
    // file, which works from another working directory only if the compiler was given an absolute
    // path.
    const std::filesystem::path root =
        env ? std::filesystem::path(env)
            : std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    eng::AssetStore store(root, root / "Resources");
    app::RecipeManifest manifest;
    ASSERT_TRUE(manifest.Load(store));
    // An empty manifest would skip the loop and let the test pass without firing anything.
    ASSERT_GT(manifest.size(), 0u);
    for (const auto& [id, shipped] : manifest.Dictionary())
        for (int level = 1; level <= 3; ++level) {
            // Each row is the one above shifted by one kind, so no two neighbours match and the
            // board starts without a run.
            setRows({"DMGVCD", "MGVCDM", "GVCDMG", "VCDMGV", "CDMGVC", "DMGVCD"});
            setSpecial({1, 1}, SpecialTileType::Horizontal);
            setSpecial({4, 3}, SpecialTileType::Vertical);
            setBlock({2, 4}, BlockType::ICE);
            app::RecipeParts parts;
            // Points into the manifest, which therefore has to outlive the recipe's use in this
            // loop.
            parts.record = &shipped;
            parts.data = {id, level};
            parts.owner = owner.get();
            recipe = app::Recipe::Create(context, parts);
            ASSERT_TRUE(recipe);
            // The counter keeps running across recipes and levels, so each pass is compared with
            // its own starting value.
            const int before = enables;
            recipe->TriggerRecipeEffects();
            settle();
            EXPECT_TRUE(playing().empty()) << "recipe " << id << " level " << level;
            EXPECT_FALSE(board->HasGridActions()) << "recipe " << id << " level " << level;
            EXPECT_GT(enables, before) << "recipe " << id << " level " << level;
        }
}

}  // namespace
}  // namespace recipes_test
