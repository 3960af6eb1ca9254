// Level lists from data: repairs of bad values, and the shipped lists.
#include "app/grid/level/LevelFile.h"

#include <gtest/gtest.h>

#include "app/grid/level/LevelActions.h"
#include "app/grid/level/LevelFixture.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"

namespace {

using app::BlockType;
using app::SeasoningTileType;
using app::SinglePlayerObjectiveType;
using app::TileType;
using app::Grid::LevelFile;
using app::Grid::TileTable;

// Parses level lists from text, resolving tile names through the table it is given, and checks
// both the resulting levels and the log. The log matters as much as the values: a good list must
// leave it empty, while a repaired or dropped value must leave a line. The last tests run the
// shipped lists through the same loading and on into generation, where a silent log is the main
// sign of success.
TEST(LevelFileTest, ReadsEveryFieldAndNumbersLevelsByTheirPlace) {
    const TileTable tiles = TileTable::Default();
    eng::LogCapture log;
    // The first level gives only its size, so the empty log also shows that leaving out the other
    // fields is not treated as a repair.
    auto levels = LevelFile::Parse(R"({"levels":[{"width":3,"height":3},
        {"kingdomId":2,"width":4,"height":5,"baseWinThreshold":900,
         "seasoningTypes":[2,3],"minSeasoningNum":1,"maxSeasoningNum":2,
         "blockDatas":[1,5],"minBlockNum":0,"maxBlockNum":3,
         "existingCascadeWeightMultiplier":1.5,
         "generationMatchDatas":[{"tileDatas":["TileMeat","TileVeg"],"tileCounts":[3,5]}],
         "overrideLevelDesign":[],
         "singlePlayerObjectives":[{"objective":1,"value":150},{"objective":12,"value":25}]}]})",
                                   "test", tiles);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_TRUE(log.lines().empty());
    const auto& l = *(*levels)[1];
    // The id is the place in the list counted from zero, so the second level gets 1.
    EXPECT_EQ(l.ID(), 1);
    EXPECT_EQ(l.KingdomId(), 2);
    EXPECT_EQ(l.Width(), 4);
    EXPECT_EQ(l.Height(), 5);
    EXPECT_EQ(l.BaseWinThreshold(), 900);
    EXPECT_EQ(l.SeasoningTypes(),
              (std::vector<SeasoningTileType>{SeasoningTileType::Basil, SeasoningTileType::Gravy}));
    EXPECT_EQ(l.BlockDatas(), (std::vector<BlockType>{BlockType::ICE, BlockType::EMPTY}));
    EXPECT_TRUE(l.HasBlockType(BlockType::EMPTY));
    EXPECT_FALSE(l.HasBlockType(BlockType::LOCK));
    EXPECT_EQ(l.MaxBlockNum(), 3);
    EXPECT_FLOAT_EQ(l.ExistingCascadeWeightMultiplier(), 1.5f);
    ASSERT_EQ(l.GenerationMatchDatas().size(), 1u);
    EXPECT_EQ(l.GenerationMatchDatas()[0].TileDatas()[1], tiles.Find(TileType::TileVeg));
    EXPECT_EQ(l.GenerationMatchDatas()[0].TileCounts(), (std::vector<std::int32_t>{3, 5}));
    ASSERT_EQ(l.SinglePlayerObjectives().size(), 2u);
    EXPECT_EQ(l.SinglePlayerObjectives()[1].objective, SinglePlayerObjectiveType::MoveLimit);
    EXPECT_EQ(l.SinglePlayerObjectives()[1].value, 25);
}

TEST(LevelFileTest, RepairsOrDropsValuesTheBoardCannotUse) {
    // Veg is a real kind but not in this table, so a planted "TileVeg" cannot be resolved here.
    const TileTable tiles({TileType::TileMeat, TileType::TileGrain});
    eng::LogCapture log;
    auto levels = LevelFile::Parse(R"({"levels":[{"width":0,"height":40,
         "seasoningTypes":[0,4,12],"minSeasoningNum":3,"maxSeasoningNum":1,
         "blockDatas":[0,2,9],"minBlockNum":-2,"maxBlockNum":-5,
         "generationMatchDatas":[{"tileDatas":["TileVeg","TileMeat"],"tileCounts":[2,4,6]},
                                 {"tileDatas":["TileVeg"],"tileCounts":[3]}],
         "singlePlayerObjectives":[{"objective":15,"value":1},{"objective":9,"value":4}]}]})",
                                   "test", tiles);
    ASSERT_TRUE(levels);
    const auto& l = *(*levels)[0];
    // Sizes are moved to the nearest limit, so the level is kept.
    EXPECT_EQ(l.Width(), LevelFile::kMinSide);
    EXPECT_EQ(l.Height(), LevelFile::kMaxSide);
    EXPECT_EQ(l.SeasoningTypes(), (std::vector<SeasoningTileType>{SeasoningTileType::Sprinkles}));
    EXPECT_EQ(l.MinSeasoningNum(), 3);
    // A reversed range is closed by raising its maximum: 3..1 becomes 3..3.
    EXPECT_EQ(l.MaxSeasoningNum(), 3);
    EXPECT_EQ(l.BlockDatas(), (std::vector<BlockType>{BlockType::LOCK}));
    // The minimum is raised to 0 first, then the maximum of -5 is raised to meet it, giving 0..0.
    EXPECT_EQ(l.MinBlockNum(), 0);
    EXPECT_EQ(l.MaxBlockNum(), 0);
    ASSERT_EQ(l.GenerationMatchDatas().size(), 1u);  // the veg-only record is gone
    // The first record loses veg but keeps meat, and of the lengths 2, 4 and 6 only 4 remains. The
    // second has no tile left, so it is removed whole.
    EXPECT_EQ(l.GenerationMatchDatas()[0].TileDatas().size(), 1u);
    EXPECT_EQ(l.GenerationMatchDatas()[0].TileCounts(), (std::vector<std::int32_t>{4}));
    ASSERT_EQ(l.SinglePlayerObjectives().size(), 1u);
    // Matches parts of lines, so the rest of the wording may change without breaking the test.
    for (const char* part :
         {"width 0 set to", "height 40 set to", "seasoning kind 0 dropped", "seasoning range 3..1",
          "block kind 9 dropped", "block range -2..-5", "planted tile \"TileVeg\"",
          "planted length 6 dropped", "objective 15 dropped"})
        EXPECT_TRUE(log.containsPart(part)) << part;
}

TEST(LevelFileTest, TextThatIsNoLevelListIsRefusedWithALog) {
    eng::LogCapture log;
    // Valid JSON, but "levels" is an object where a list is needed. The result is empty, and the
    // log names the source passed in.
    EXPECT_FALSE(LevelFile::Parse(R"({"levels":{}})", "bad.json", TileTable::Default()));
    EXPECT_TRUE(log.containsPart("cannot read bad.json"));
}

// The shipped lists: they load without a repair, satisfy the limits the level
// choice relies on, and every level can be generated.
class ShippedLevelsTest : public ::testing::Test {
protected:
    eng::AssetStore store{test::assetsRoot(), test::assetsRoot() / "Resources"};
};

TEST_F(ShippedLevelsTest, TileTableAndEveryListLoadCleanly) {
    // Opened before the table is loaded, so that a complaint about the table counts as well.
    eng::LogCapture log;
    TileTable tiles;
    ASSERT_TRUE(tiles.Load(store));
    EXPECT_EQ(tiles.size(), 6u);
    for (int k = 0; k < 8; ++k) {
        auto levels = LevelFile::Load(store, LevelFile::KingdomListPath(k), tiles);
        ASSERT_TRUE(levels) << k;
        // Kingdoms 0, 2 and 4 need at least two levels, the others at least one.
        EXPECT_GE(levels->size(), (k == 0 || k == 2 || k == 4) ? 2u : 1u) << k;
        for (const auto& level : *levels)
            EXPECT_EQ(level->KingdomId(), k);
    }
    for (int c = 0; c < 15; ++c) {
        auto levels = LevelFile::Load(store, LevelFile::CityListPath(c), tiles);
        ASSERT_TRUE(levels) << c;
        EXPECT_EQ(levels->size(), 16u) << c;
        for (const auto& level : *levels) {
            // Stops the test before the first objective is read from an empty list.
            ASSERT_FALSE(level->SinglePlayerObjectives().empty());
            EXPECT_EQ(level->SinglePlayerObjectives()[0].objective,
                      app::SinglePlayerObjectiveType::GetLikes);
        }
    }
    // Each logged line becomes its own failure, so one run shows all the complaints.
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
}

TEST_F(ShippedLevelsTest, EveryLevelGeneratesWithItsPlantedMatchesAndLayout) {
    TileTable tiles;
    tiles.Load(store);
    eng::LogCapture log;
    std::vector<std::string> paths;
    for (int k = 0; k < 8; ++k)
        paths.push_back(LevelFile::KingdomListPath(k));
    for (int c = 0; c < 15; ++c)
        paths.push_back(LevelFile::CityListPath(c));
    for (const auto& path : paths) {
        auto levels = LevelFile::Load(store, path, tiles);
        ASSERT_TRUE(levels) << path;
        for (const auto& level : *levels) {
            // A fixed seed makes a failing level fail the same way on the next run.
            level->setGenerationSeed(4242);
            // A layout of the wrong shape or a planted match without room is only logged and
            // generation carries on, so the log check at the end is what catches them.
            const auto layout = app::Grid::LevelActions::GenerateLevel(*level, tiles);
            EXPECT_EQ(layout.width(), level->Width()) << path;
        }
    }
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
}

}  // namespace
