/*
 * Works out paging and swipe targets from plain ids and a caller's test, holding no state.
 */
#include "app/ui/hub/HubSelection.h"

namespace app {

std::optional<int> HubSelection::nextKingdom(int current, int enabled, const Test& unlocked) {
    if (!unlocked(current)) return std::nullopt;
    return nextArrowKingdom(current, enabled);
}

std::optional<int> HubSelection::previousKingdom(int current, const Test& unlocked) {
    if (current <= 0) return std::nullopt;
    int target = current - 1;
    if (unlocked(target)) return target;
    // With 0 to 2 unlocked and current 5, kingdom 4 is locked, the scan stops at 2 and the answer
    // is 3.
    for (int below = target - 1; below >= 0; --below)
        if (unlocked(below)) return below + 1;
    return 1;
}

std::optional<int> HubSelection::nextTruck(int current, int truckCount, bool upward,
                                           const Test& free) {
    if (truckCount <= 0) return std::nullopt;
    // Stepping down adds truckCount - 1 so the remainder never goes negative: of 5 trucks, 1 goes
    // to 0, then to 4.
    const int step = upward ? 1 : truckCount - 1;
    int id = current >= 0 && current < truckCount ? (current + step) % truckCount
                                                  : (upward ? 0 : truckCount - 1);
    for (int visited = 0; visited < truckCount; ++visited, id = (id + step) % truckCount) {
        // Back at the kingdom's own truck, every other one has been tried.
        if (id == current) return std::nullopt;
        if (free(id)) return id;
    }
    return std::nullopt;
}

}  // namespace app
