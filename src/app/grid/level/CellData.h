// One cell of a built layout, and the layout itself: width x height cells
// indexed [x, y], x = 0 the left column, y = 0 the bottom row, every cell
// present.
#pragma once

#include <cstddef>
#include <vector>

#include "app/grid/level/TileData.h"

namespace app::Grid {

struct CellData {
    TileDataPtr TileData;  // null: no tile
    BlockType BlockData = BlockType::NONE;
};

class CellLayout {
public:
    CellLayout() = default;
    CellLayout(int width, int height)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Only for indices on the layout.
    CellData& at(int x, int y) { return cells_[index(x, y)]; }
    const CellData& at(int x, int y) const { return cells_[index(x, y)]; }
    // Null off the layout.
    const CellData* find(int x, int y) const { return contains(x, y) ? &at(x, y) : nullptr; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<CellData> cells_;
};

}  // namespace app::Grid
