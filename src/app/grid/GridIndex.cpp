#include "app/grid/GridIndex.h"

#include <algorithm>

namespace app {

std::string GridIndex::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

int Vector2IntComparer::Compare(GridIndex a, GridIndex b) {
    if (a.x < 0 && b.x >= 0) return 1;
    if (a.x >= 0 && b.x < 0) return -1;
    if (a.x < 0) return a.y < b.y ? -1 : (a.y > b.y ? 1 : 0);
    return a.y > b.y ? -1 : (a.y < b.y ? 1 : 0);
}

void SortByComparer(std::vector<GridIndex>& indices) {
    std::stable_sort(indices.begin(), indices.end(), Vector2IntComparer{});
}

bool ContainsIndex(const std::vector<GridIndex>& indices, GridIndex index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace app
