// A level definition written at once by the authoring call, and its block query.
#include "app/grid/level/LevelData.h"

#include <gtest/gtest.h>

namespace {

using app::BlockType;
using app::SeasoningTileType;
using app::Grid::CellEntry;
using app::Grid::LevelData;

// Writes a whole level definition through one long positional call, then reads it back through the
// getters. Neighbouring numbers differ, so two swapped arguments show up as wrong values. The
// generation seed lies outside that call and has to survive it.
TEST(LevelDataTest, AuthoringCallWritesEveryFieldInItsOrder) {
    LevelData level;
    // Set before the authoring call on purpose: still reading 99 afterwards shows that the call
    // leaves the seed alone.
    level.setGenerationSeed(99);
    auto meat = std::make_shared<app::Grid::TileData>(app::TileType::TileMeat);
    app::Grid::MultiDimensionalCellEntry column{{CellEntry::TileRed, CellEntry::BlockIce}, {0, 3}};
    // Both lists of kinds come before their ranges: 1 and 2 bound the seasonings, 3 and 4 the
    // blocks. The single column of two cells agrees with width 1 and height 2.
    level.LevelCreatorSetAllData(4, 6, 1200, 2.5f, {app::Grid::GenerationMatchData({meat}, {5})}, 1,
                                 2, {SeasoningTileType::Mayo}, {BlockType::JELLY, BlockType::EMPTY},
                                 1, 2, 3, 4, {column},
                                 {{app::SinglePlayerObjectiveType::ServeMeals, 7}});
    EXPECT_EQ(level.ID(), 4);
    EXPECT_EQ(level.KingdomId(), 6);
    EXPECT_EQ(level.BaseWinThreshold(), 1200);
    EXPECT_FLOAT_EQ(level.ExistingCascadeWeightMultiplier(), 2.5f);
    EXPECT_EQ(level.GenerationMatchDatas().at(0).TileDatas().at(0), meat);
    EXPECT_EQ(level.Width(), 1);
    EXPECT_EQ(level.Height(), 2);
    EXPECT_EQ(level.SeasoningTypes(), std::vector<SeasoningTileType>{SeasoningTileType::Mayo});
    EXPECT_EQ(level.MinSeasoningNum(), 1);
    EXPECT_EQ(level.MaxSeasoningNum(), 2);
    EXPECT_EQ(level.MinBlockNum(), 3);
    EXPECT_EQ(level.MaxBlockNum(), 4);
    EXPECT_EQ(level.OverrideLevelDesign().at(0).cellEntryArray.at(1), CellEntry::BlockIce);
    EXPECT_EQ(level.SinglePlayerObjectives().at(0).value, 7);
    EXPECT_EQ(level.GenerationSeed(), 99);  // set per play, not authored
    EXPECT_TRUE(level.HasBlockType(BlockType::EMPTY));
    EXPECT_TRUE(level.HasBlockType(BlockType::JELLY));
    EXPECT_FALSE(level.HasBlockType(BlockType::ICE));
}

}  // namespace
