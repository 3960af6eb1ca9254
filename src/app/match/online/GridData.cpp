/*
 * Converts between the live board and its snapshot form, and validates a snapshot. FromBoard
 * copies the kinds out of the live cells, column by column. In the other direction Check comes
 * first, and then ToGridCellData turns single cells into level data.
 */
#include "app/match/online/GridData.h"

#include <memory>

namespace app::Network {

namespace {

bool knownSpecial(app::SpecialTileType t) {
    // An enum variable can hold a number that none of its names has, so the underlying value is
    // compared with the range.
    const auto v = static_cast<std::int32_t>(t);
    return v >= 0 && v <= 5;
}
bool knownSeasoning(app::SeasoningTileType t) {
    const auto v = static_cast<std::int32_t>(t);
    return v >= 0 && v <= 9;
}
bool knownBlock(BlockType t) {
    const auto v = static_cast<std::int32_t>(t);
    return v >= 0 && v <= 5;
}

std::string where(int x, int y) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

Grid::TileDataPtr TileData::ToGridTileData() const {
    return std::make_shared<Grid::TileData>(type, specialTileType, seasoningTileType);
}

Grid::CellData CellData::ToGridCellData() const {
    Grid::CellData cell;
    if (tileData) cell.TileData = tileData->ToGridTileData();
    // Without a block record the cell gets NONE explicitly; without a tile record its TileData
    // keeps its default.
    cell.BlockData = blockData ? blockData->Type : BlockType::NONE;
    return cell;
}

GridData GridData::FromBoard(const VirtualCellGrid& cells) {
    GridData grid;
    grid.Width = static_cast<std::int32_t>(cells.size());
    // The height is taken from the first column, so the columns are expected to be equally long.
    // An empty board gives 0 x 0, which Check rejects.
    grid.Height = cells.empty() ? 0 : static_cast<std::int32_t>(cells.front().size());
    for (const auto& column : cells) {
        CellDataColumn out;
        for (const VirtualCell& cell : column) {
            CellData data;
            if (const VirtualTile* tile = cell.virtualTile.get())
                data.tileData = TileData{tile->Type, tile->SpecialType, tile->SeasoningType};
            if (const VirtualBlock* block = cell.virtualBlock.get())
                data.blockData = BlockData{block->blockType};
            out.cellDatas.push_back(std::move(data));
        }
        grid.CellDataColumns.push_back(std::move(out));
    }
    return grid;
}

std::string GridData::Check(int maxSide) const {
    // Sizes are tested before anything is indexed. With a maxSide of 9, a side of 0 or 10 fails.
    if (Width < 1 || Height < 1 || Width > maxSide || Height > maxSide)
        return "board size " + std::to_string(Width) + " x " + std::to_string(Height) +
               " is outside 1.." + std::to_string(maxSide);
    // The column count must match before the loop below may index by x, and each column's length
    // before it is indexed by y.
    if (static_cast<int>(CellDataColumns.size()) != Width)
        return std::to_string(CellDataColumns.size()) + " columns for a width of " +
               std::to_string(Width);
    for (int x = 0; x < Width; ++x) {
        const auto& column = CellDataColumns[static_cast<std::size_t>(x)].cellDatas;
        if (static_cast<int>(column.size()) != Height)
            return "column " + std::to_string(x) + " holds " + std::to_string(column.size()) +
                   " cells for a height of " + std::to_string(Height);
        for (int y = 0; y < Height; ++y) {
            const CellData& cell = column[static_cast<std::size_t>(y)];
            // Absent records are valid and skipped; a tile record needs all three of its kinds to
            // be known.
            if (cell.tileData && (!IsTileType(static_cast<std::int32_t>(cell.tileData->type)) ||
                                  !knownSpecial(cell.tileData->specialTileType) ||
                                  !knownSeasoning(cell.tileData->seasoningTileType)))
                return where(x, y) + " holds an unknown tile";
            if (cell.blockData && !knownBlock(cell.blockData->Type))
                return where(x, y) + " holds an unknown block";
        }
    }
    // The empty string means success; the first problem found has already returned its message.
    return {};
}

}  // namespace app::Network
