// The collection's grid without pictures: which items each tab lists and in
// what order, where the cell of the i-th item sits (six to a page, three
// columns, two rows, pages side by side), how many pages a tab has and
// where its page dots go. Pure functions, so the screen and its tests
// share one rule.
#pragma once

#include <vector>

namespace app::collection_layout {

inline constexpr int kCellsPerPage = 6;
inline constexpr int kColumns = 3;
inline constexpr float kDotSpacing = 55;
// Trucks above this id are never listed; these emotes only once owned.
inline constexpr int kLastListedTruck = 100;
inline constexpr int kHiddenEmoteA = 13;
inline constexpr int kHiddenEmoteB = 14;

struct Entry {
    int id = 0;
    bool owned = false;
    bool unlocked = false;
};

// Owned before not owned, then unlocked before locked (ties in no set order).
std::vector<int> Ordered(std::vector<Entry> items);
// Trucks 0, 1, 2 first in that order, then those from 3 to 100, ordered.
std::vector<int> TruckOrder(const std::vector<Entry>& trucks);
// Every emote but 13 and 14 unless owned, ordered.
std::vector<int> EmoteOrder(const std::vector<Entry>& emotes);

struct Place {
    int page = 0;
    float x = 0;
    float y = 0;
};
// The anchored position of the index-th cell in a strip `stripWidth` wide
// inside a visible area of rectWidth x rectHeight.
Place CellPlace(int index, float stripWidth, float rectWidth, float rectHeight);
// Pages used by `items` cells; 0 for none.
int PageCount(int items);
// The x of each shown dot for `pages` pages when the template has `dots`
// dots: a tab with more pages than dots shows only as many as there are.
std::vector<float> DotPositions(int pages, int dots);

}  // namespace app::collection_layout
