// A board cell's address: x the column from the left, y the row from the
// bottom. Tiles fall towards row 0.
#pragma once

#include <string>
#include <vector>

namespace app {

struct GridIndex {
    int x = 0;
    int y = 0;

    constexpr GridIndex() = default;
    constexpr GridIndex(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const GridIndex&) const = default;
    constexpr GridIndex operator+(GridIndex o) const { return {x + o.x, y + o.y}; }

    // "(2, 7)": the form planted-cascade keys and log lines use.
    std::string ToString() const;
};

// Orders indices for planted-cascade keys: indices with x >= 0 come first,
// rows from the top; x decides nothing else, so indices of one row compare
// equal. Returns -1, 0 or 1.
struct Vector2IntComparer {
    static int Compare(GridIndex a, GridIndex b);
    bool operator()(GridIndex a, GridIndex b) const { return Compare(a, b) < 0; }
};

// Stable sort by Vector2IntComparer (equal rows keep their order).
void SortByComparer(std::vector<GridIndex>& indices);

bool ContainsIndex(const std::vector<GridIndex>& indices, GridIndex index);

}  // namespace app
