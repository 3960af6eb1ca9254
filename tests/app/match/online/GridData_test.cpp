// The rejoin snapshot's board: JSON keys, conversion to layout cells, and
// the checks a received board must pass.
#include "app/match/online/GridData.h"

#include <gtest/gtest.h>

#include "app/data/LevelRecord.h"
#include "app/match/online/FullStateData.h"
#include "engine/json/record.h"

namespace {

using app::BlockType;
using app::SeasoningTileType;
using app::SpecialTileType;
using app::TileType;
using app::Network::GridData;

// A valid board of two columns with one cell each: a tile at (0, 0) and a block at (1, 0). The
// outer list runs over x and the inner one over y, so the two cells stand in different columns.
GridData twoByOne() {
    GridData g;
    g.Width = 2;
    g.Height = 1;
    app::Network::CellData tile;
    tile.tileData = app::Network::TileData{TileType::TileVeg, SpecialTileType::Vertical,
                                           SeasoningTileType::Gold};
    app::Network::CellData block;
    block.blockData = app::Network::BlockData{BlockType::ICE};
    g.CellDataColumns = {{{tile}}, {{block}}};
    return g;
}

TEST(GridDataTest, RoundTripsThroughJsonAndBecomesLayoutCells) {
    app::FullStateData state;
    state.LevelData = {2, 0, 5};
    state.RandomSeed = 42;
    state.NumSeasoningsSpawned = 3;
    state.GridData = twoByOne();
    const std::string text = eng::toJson(state);
    // Enums are written as numbers: Veg is 3, Vertical 2, Gold 6, and ICE 1 in the block below.
    // Renumbering one would still pass the round trip but fail here.
    EXPECT_NE(text.find(R"("tileData":{"type":3,"specialTileType":2,"seasoningTileType":6})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("blockData":{"type":1})"), std::string::npos) << text;
    auto back = eng::fromJson<app::FullStateData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->RandomSeed, 42);
    EXPECT_EQ(back.value->LevelData, state.LevelData);
    // Checked before at() is used, since a board that fails may lack the cell asked for.
    ASSERT_EQ(back.value->GridData.Check(12), "");

    const app::Grid::CellData tileCell = back.value->GridData.at(0, 0).ToGridCellData();
    ASSERT_NE(tileCell.TileData, nullptr);
    EXPECT_EQ(tileCell.TileData->Type(), TileType::TileVeg);
    EXPECT_EQ(tileCell.TileData->SpecialTileType(), SpecialTileType::Vertical);
    EXPECT_EQ(tileCell.TileData->SeasoningTileType(), SeasoningTileType::Gold);
    // A cell without a block reads as NONE, whereas one without a tile gives a null pointer.
    EXPECT_EQ(tileCell.BlockData, BlockType::NONE);
    const app::Grid::CellData blockCell = back.value->GridData.at(1, 0).ToGridCellData();
    EXPECT_EQ(blockCell.TileData, nullptr);
    EXPECT_EQ(blockCell.BlockData, BlockType::ICE);
}

// Check() takes the limit for the board's sides, so a height of 13 fails against 12. The text it
// returns names the problem, and the messages for a bad cell include its x and y.
TEST(GridDataTest, BoardThatCannotBeBuiltIsNamed) {
    const struct {
        const char* name;
        // Damages one thing in a valid board. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*spoil)(GridData&);
        const char* problem;
    } cases[] = {
        {"zero width", [](GridData& g) { g.Width = 0; }, "board size"},
        {"too tall", [](GridData& g) { g.Height = 13; }, "board size"},
        {"missing column", [](GridData& g) { g.CellDataColumns.pop_back(); },
         "columns for a width"},
        {"short column", [](GridData& g) { g.CellDataColumns[1].cellDatas.clear(); },
         "column 1 holds"},
        {"unknown tile kind",
         [](GridData& g) { g.CellDataColumns[0].cellDatas[0].tileData->type = TileType{42}; },
         "cell (0, 0) holds an unknown tile"},
        {"unknown special",
         [](GridData& g) {
             // The braces put a number outside the enum into the field, as a number read from JSON
             // could.
             g.CellDataColumns[0].cellDatas[0].tileData->specialTileType = SpecialTileType{-3};
         },
         "unknown tile"},
        {"unknown seasoning",
         [](GridData& g) {
             g.CellDataColumns[0].cellDatas[0].tileData->seasoningTileType = SeasoningTileType{10};
         },
         "unknown tile"},
        {"unknown block",
         [](GridData& g) { g.CellDataColumns[1].cellDatas[0].blockData->Type = BlockType{6}; },
         "cell (1, 0) holds an unknown block"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that the damage of one cannot hide that of the next.
        GridData g = twoByOne();
        c.spoil(g);
        EXPECT_NE(g.Check(12).find(c.problem), std::string::npos) << c.name << ": " << g.Check(12);
    }
}

TEST(GridDataTest, MadeFromTheLiveBoardWithoutRecordsForMissingTiles) {
    // The first index is the column, matching x in the grid index.
    app::VirtualCellGrid cells(2, std::vector<app::VirtualCell>(1));
    cells[0][0].virtualTile = std::make_shared<app::VirtualTile>(
        TileType::TileMeat, app::GridIndex{0, 0}, SeasoningTileType::Ketchup);
    cells[1][0].virtualBlock =
        std::make_shared<app::VirtualBlock>(BlockType::CONCRETE, app::GridIndex{1, 0});
    const GridData g = GridData::FromBoard(cells);
    EXPECT_EQ(g.Check(12), "");
    // Asserted, not just expected, because the next line reads through the optional.
    ASSERT_TRUE(g.at(0, 0).tileData);
    EXPECT_EQ(g.at(0, 0).tileData->seasoningTileType, SeasoningTileType::Ketchup);
    // What a cell lacks stays an empty optional instead of becoming a record of a blank kind, so
    // the cell with the tile has no block and the other has no tile.
    EXPECT_FALSE(g.at(0, 0).blockData);
    EXPECT_FALSE(g.at(1, 0).tileData);
    EXPECT_EQ(g.at(1, 0).blockData->Type, BlockType::CONCRETE);
}

}  // namespace
