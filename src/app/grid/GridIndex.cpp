/*
 * Formats cell addresses and orders lists of them; the sort takes its whole order from the
 * comparer, while the lookup is a linear search on both coordinates.
 */
#include "app/grid/GridIndex.h"

#include <algorithm>

namespace app {

std::string GridIndex::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

int Vector2IntComparer::Compare(GridIndex a, GridIndex b) {
    if (a.x < 0 && b.x >= 0) return 1;
    if (a.x >= 0 && b.x < 0) return -1;
    // Both columns are negative here, so rows run upward: (-1, 2) comes before (-1, 5).
    if (a.x < 0) return a.y < b.y ? -1 : (a.y > b.y ? 1 : 0);
    return a.y > b.y ? -1 : (a.y < b.y ? 1 : 0);
}

void SortByComparer(std::vector<GridIndex>& indices) {
    // Insertion sort: stable, and board lists are short (no buffer to allocate).
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const GridIndex moving = indices[i];
        std::size_t j = i;
        // Stopping at an equal row is what keeps the sort stable.
        for (; j > 0 && Vector2IntComparer::Compare(moving, indices[j - 1]) < 0; --j)
            indices[j] = indices[j - 1];
        indices[j] = moving;
    }
}

bool ContainsIndex(const std::vector<GridIndex>& indices, GridIndex index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace app
