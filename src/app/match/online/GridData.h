// The board as a rejoin snapshot carries it: one column per x (0 = left),
// each holding one cell per y (0 = bottom). A cell may carry a tile record
// and a block record.
//
// The snapshot comes from the other phone, so Check() must pass before a
// board is built from it: sizes within the board limits, every column of
// the stated height, every kind a defined value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/grid/GridTypes.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/level/CellData.h"

namespace app::Network {

struct TileData {
    TileType type = TileType::TileBlank;
    app::SpecialTileType specialTileType = app::SpecialTileType::None;
    app::SeasoningTileType seasoningTileType = app::SeasoningTileType::None;

    TileType Type() const { return type; }
    // A definition of its own carrying the tile's special and seasoning kinds.
    Grid::TileDataPtr ToGridTileData() const;

    template <class V>
    void visitFields(V&& v) {
        v("type", type);
        v("specialTileType", specialTileType);
        v("seasoningTileType", seasoningTileType);
    }
};

struct BlockData {
    BlockType Type = BlockType::NONE;

    template <class V>
    void visitFields(V&& v) {
        v("type", Type);
    }
};

struct CellData {
    std::optional<TileData> tileData;
    std::optional<BlockData> blockData;

    Grid::CellData ToGridCellData() const;

    template <class V>
    void visitFields(V&& v) {
        v("tileData", tileData);
        v("blockData", blockData);
    }
};

struct CellDataColumn {
    std::vector<CellData> cellDatas;

    template <class V>
    void visitFields(V&& v) {
        v("cellDatas", cellDatas);
    }
};

struct GridData {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<CellDataColumn> CellDataColumns;

    // The live board's cells; a cell without a tile object has no tile record.
    static GridData FromBoard(const VirtualCellGrid& cells);

    // Empty when a board can be built from it, else what is wrong.
    std::string Check(int maxSide) const;
    // Only after Check passed.
    const CellData& at(int x, int y) const {
        return CellDataColumns[static_cast<std::size_t>(x)].cellDatas[static_cast<std::size_t>(y)];
    }

    template <class V>
    void visitFields(V&& v) {
        v("Width", Width);
        v("Height", Height);
        v("CellDataColumns", CellDataColumns);
    }
};

}  // namespace app::Network
