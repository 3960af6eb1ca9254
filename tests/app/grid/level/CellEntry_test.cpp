// Reading a hand-made cell: the first listed flag wins.
#include "app/grid/level/CellEntry.h"

#include <gtest/gtest.h>

#include "app/grid/level/TileTable.h"

namespace {

using app::BlockType;
using app::TileType;
using app::Grid::CellEntry;

// Turns hand-made cell flags into a tile kind, a block kind and a shared tile definition, and
// checks the three readings against one table of cases. Rows with two tile flags or two block
// flags fix the priority: yellow with red gives TileMeat, and jelly with ice gives ICE. Tile and
// block are read independently, so lock with green yields both.
TEST(CellEntryTest, TileAndBlockComeFromTheFirstFlagInOrder) {
    const struct {
        CellEntry entry;
        TileType tile;
        BlockType block;
    } cases[] = {
        {CellEntry::None, TileType::TileBlank, BlockType::NONE},
        {CellEntry::AnyTile, TileType::TileBlank, BlockType::NONE},
        {CellEntry::TileRed, TileType::TileMeat, BlockType::NONE},
        {CellEntry::TileBlue, TileType::TileGrain, BlockType::NONE},
        {CellEntry::TileGreen, TileType::TileVeg, BlockType::NONE},
        {CellEntry::TilePurple, TileType::TileCandy, BlockType::NONE},
        {CellEntry::TileYellow, TileType::TileDairy, BlockType::NONE},
        {CellEntry::TileSpDrop, TileType::TileSinglePlayerDrop, BlockType::NONE},
        {CellEntry::TileYellow | CellEntry::TileRed, TileType::TileMeat, BlockType::NONE},
        {CellEntry::TileSpDrop | CellEntry::TilePurple, TileType::TileCandy, BlockType::NONE},
        {CellEntry::BlockIce, TileType::TileBlank, BlockType::ICE},
        {CellEntry::BlockLock | CellEntry::TileGreen, TileType::TileVeg, BlockType::LOCK},
        {CellEntry::BlockConcrete, TileType::TileBlank, BlockType::CONCRETE},
        {CellEntry::BlockEmpty, TileType::TileBlank, BlockType::EMPTY},
        {CellEntry::BlockJelly, TileType::TileBlank, BlockType::JELLY},
        {CellEntry::BlockJelly | CellEntry::BlockIce, TileType::TileBlank, BlockType::ICE},
        {CellEntry::BlockJelly | CellEntry::BlockEmpty, TileType::TileBlank, BlockType::EMPTY},
    };
    // One table has to serve the whole loop, because the definitions are compared by pointer and
    // not by kind.
    const auto tiles = app::Grid::TileTable::Default();
    for (const auto& c : cases) {
        // The flags are cast to a number so that a failing row can be told apart in the output.
        const int raw = static_cast<int>(c.entry);
        EXPECT_EQ(app::Grid::TileTypeFromCellEntry(c.entry), c.tile) << raw;
        EXPECT_EQ(app::Grid::GetBlockDataFromLevelDesignCell(c.entry), c.block) << raw;
        const auto def = app::Grid::GetTileDataFromLevelDesignCell(c.entry, tiles);
        if (c.tile == TileType::TileBlank)
            EXPECT_EQ(def, nullptr) << raw;
        else
            EXPECT_EQ(def, tiles.Find(c.tile)) << raw;  // the table's shared object
    }
}

// The drop flag still reads as TileSinglePlayerDrop, but this table holds meat alone, so the
// lookup ends in null, the same result as a cell with no tile flag.
TEST(CellEntryTest, KindMissingFromTheTableLeavesTheCellToTheFill) {
    const app::Grid::TileTable noDrop({TileType::TileMeat});
    EXPECT_EQ(app::Grid::GetTileDataFromLevelDesignCell(CellEntry::TileSpDrop, noDrop), nullptr);
}

}  // namespace
