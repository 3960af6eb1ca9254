/*
 * Turns the flag bits of one hand-made cell into a tile kind, its shared definition and a block
 * kind, by walking two ordered tables. Tile and block are read apart, so 66 (TileRed with
 * BlockIce) gives both TileMeat and ICE.
 */
#include "app/grid/level/CellEntry.h"

#include <array>
#include <utility>

#include "app/grid/level/TileTable.h"

namespace app::Grid {

namespace {

// The order settles cells with several tile flags: 6 (TileRed and TileBlue) reads as TileMeat.
// AnyTile is not listed, so 1 alone becomes TileBlank.
constexpr std::array<std::pair<CellEntry, TileType>, 6> kTiles{{
    {CellEntry::TileRed, TileType::TileMeat},
    {CellEntry::TileBlue, TileType::TileGrain},
    {CellEntry::TileGreen, TileType::TileVeg},
    {CellEntry::TilePurple, TileType::TileCandy},
    {CellEntry::TileYellow, TileType::TileDairy},
    {CellEntry::TileSpDrop, TileType::TileSinglePlayerDrop},
}};

constexpr std::array<std::pair<CellEntry, BlockType>, 5> kBlocks{{
    {CellEntry::BlockIce, BlockType::ICE},
    {CellEntry::BlockLock, BlockType::LOCK},
    {CellEntry::BlockConcrete, BlockType::CONCRETE},
    {CellEntry::BlockEmpty, BlockType::EMPTY},
    {CellEntry::BlockJelly, BlockType::JELLY},
}};

}  // namespace

TileType TileTypeFromCellEntry(CellEntry entry) {
    for (const auto& [flag, type] : kTiles)
        if (HasFlag(entry, flag)) return type;
    return TileType::TileBlank;
}

TileDataPtr GetTileDataFromLevelDesignCell(CellEntry entry, const TileTable& tiles) {
    TileType type = TileTypeFromCellEntry(entry);
    if (type == TileType::TileBlank) return nullptr;
    return tiles.Find(type);
}

BlockType GetBlockDataFromLevelDesignCell(CellEntry entry) {
    for (const auto& [flag, type] : kBlocks)
        if (HasFlag(entry, flag)) return type;
    return BlockType::NONE;
}

}  // namespace app::Grid
