/*
 * Arranges children in rows of equal cells. layout() takes the column count from columnsFor(),
 * derives the rows, aligns the whole block inside the padding and gives every child the cell size.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"

namespace eng {

int GridLayoutGroup::columnsFor(int n) const {
    if (n <= 0) return 1;
    int cols = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cols = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            // Rounds up so the row limit holds: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            cols = (n + constraintCount_ - 1) / constraintCount_;
            break;
        case Constraint::Flexible: {
            float step = cellSize_.x + spacing_.x;
            // The last column has no gap after it, so one spacing is added: width 320, cells 100
            // and spacing 10 give 330 / 110 = 3 columns.
            float room = innerSize().x + spacing_.x;
            cols = step > 0 ? static_cast<int>(std::floor(room / step)) : n;
            break;
        }
    }
    // At least one column, even in a rect narrower than a cell, because layout() divides by the
    // result.
    return std::clamp(cols, 1, n);
}

void GridLayoutGroup::layout() {
    if (!rectTransform()) return;
    auto children = layoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = columnsFor(n);
    int rows = (n + cols - 1) / cols;
    Vec2 block{cols * cellSize_.x + (cols - 1) * spacing_.x,
               rows * cellSize_.y + (rows - 1) * spacing_.y};
    Vec2 inner = innerSize();
    Vec2 align = alignmentFactor();
    Padding pad = padding();
    float left = pad.left + (inner.x - block.x) * align.x;
    float top = pad.top + (inner.y - block.y) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        place(*children[static_cast<size_t>(i)], left + col * (cellSize_.x + spacing_.x),
              top + row * (cellSize_.y + spacing_.y), cellSize_);
    }
}

}  // namespace eng
