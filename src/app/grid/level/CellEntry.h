// The flags of one cell of a hand-made layout, and how a cell's tile and block
// are read from them: the first listed flag whose bits are all present wins.
#pragma once

#include <cstdint>

#include "app/grid/level/TileData.h"

namespace app::Grid {

class TileTable;

enum class CellEntry : std::int32_t {
    None = 0,
    AnyTile = 1,
    TileRed = 2,
    TileBlue = 4,
    TileGreen = 8,
    TilePurple = 16,
    TileYellow = 32,
    BlockIce = 64,
    BlockLock = 128,
    BlockConcrete = 256,
    BlockEmpty = 512,
    BlockJelly = 1024,
    TileSpDrop = 65536,
};

constexpr CellEntry operator|(CellEntry a, CellEntry b) {
    return static_cast<CellEntry>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(CellEntry value, CellEntry flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

// The tile kind the flags name, or TileBlank when they name none (the fill's cell).
TileType TileTypeFromCellEntry(CellEntry entry);
// The table's shared definition of that kind; null for a cell left to the fill
// (and for a kind the table lacks, which the level check reports at load).
TileDataPtr GetTileDataFromLevelDesignCell(CellEntry entry, const TileTable& tiles);
BlockType GetBlockDataFromLevelDesignCell(CellEntry entry);

}  // namespace app::Grid
