/*
 * Turns item lists into display order and indexes into positions. The tab functions first filter
 * their entries and then share Ordered for the sorting, while the placing functions work from
 * plain numbers and keep no state.
 */
#include "app/ui/collection/CollectionLayout.h"

#include <algorithm>

namespace app::collection_layout {

std::vector<int> Ordered(std::vector<Entry> items) {
    // Being stable, the sort keeps ties in the order they came in.
    std::stable_sort(items.begin(), items.end(), [](const Entry& a, const Entry& b) {
        if (a.owned != b.owned) return a.owned;
        return a.unlocked && !b.unlocked;
    });
    std::vector<int> ids;
    ids.reserve(items.size());
    for (const Entry& e : items)
        ids.push_back(e.id);
    return ids;
}

// The first three skip the sort, so a locked truck 0 still comes before an owned truck 4. One that
// is not in the input is left out.
std::vector<int> TruckOrder(const std::vector<Entry>& trucks) {
    std::vector<Entry> rest;
    std::vector<int> ids;
    for (int first = 0; first < 3; ++first)
        if (std::any_of(trucks.begin(), trucks.end(),
                        [first](const Entry& e) { return e.id == first; }))
            ids.push_back(first);
    for (const Entry& e : trucks)
        if (e.id >= 3 && e.id <= kLastListedTruck) rest.push_back(e);
    for (int id : Ordered(std::move(rest)))
        ids.push_back(id);
    return ids;
}

std::vector<int> EmoteOrder(const std::vector<Entry>& emotes) {
    std::vector<Entry> listed;
    for (const Entry& e : emotes)
        if ((e.id != kHiddenEmoteA && e.id != kHiddenEmoteB) || e.owned) listed.push_back(e);
    return Ordered(std::move(listed));
}

// Index 10 gives page 1, column 1 and row 1, so x is rectWidth and y is -0.125 of the height.
Place CellPlace(int index, float stripWidth, float rectWidth, float rectHeight) {
    const int page = index / kCellsPerPage;
    const int column = index % kColumns;
    const int row = (index / kColumns) % 2;
    const float offsets[kColumns] = {-stripWidth / 3, 0, stripWidth / 3};
    return {page, offsets[column] + static_cast<float>(page) * rectWidth,
            row == 0 ? rectHeight / 3.5f : rectHeight * -0.125f};
}

int PageCount(int items) {
    return items <= 0 ? 0 : (items - 1) / kCellsPerPage + 1;
}

// Centres the row on zero: three dots sit at -55, 0 and 55, two at -27.5 and 27.5.
std::vector<float> DotPositions(int pages, int dots) {
    const int shown = std::clamp(pages, 0, std::max(dots, 0));
    std::vector<float> xs;
    for (int i = 0; i < shown; ++i)
        xs.push_back(kDotSpacing * (static_cast<float>(i) - static_cast<float>(shown - 1) / 2));
    return xs;
}

}  // namespace app::collection_layout
