// Which kingdom a page step leads to and which truck a truck swipe offers:
// the rules of the hub's arrows and swipes, apart from the screen.
//
// Paging forward stays on a locked kingdom and wraps after the last enabled
// one. Paging back stops at kingdom 0; a locked kingdom below leads to the
// next kingdom to unlock (the one just above the highest unlocked one
// below, kingdom 1 when none is).
//
// A truck swipe walks the truck ids cyclically from the kingdom's truck
// (from the start, or the end, when it has none), upward or downward, and
// offers the first truck that is owned and parked nowhere. Every truck id
// is offered, the last one included.
#pragma once

#include <functional>
#include <optional>

namespace app {

class HubSelection {
public:
    using Test = std::function<bool(int)>;

    static std::optional<int> nextKingdom(int current, int enabled, const Test& unlocked);
    static std::optional<int> previousKingdom(int current, const Test& unlocked);
    // The kingdom the next arrow describes.
    static int nextArrowKingdom(int current, int enabled) {
        return current >= enabled - 1 ? 0 : current + 1;
    }

    // `current`: the kingdom's truck, -1 none; `free`: owned and parked nowhere.
    static std::optional<int> nextTruck(int current, int truckCount, bool upward, const Test& free);
};

}  // namespace app
