/*
 * Checks the rules that pick the next kingdom or truck when the player pages through the hub. The
 * functions work on plain ids and a predicate that says which ids are open, so no hub or save data
 * is needed. An empty optional means that the display stays where it is.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "app/ui/hub/HubSelection.h"

namespace {

using app::HubSelection;

// The set is captured by value, so the returned predicate remains valid after the argument is
// gone.
auto unlockedOf(std::set<int> ids) {
    return [ids](int id) { return ids.count(id) > 0; };
}

TEST(HubSelection, PagingForward) {
    struct Case {
        int current;
        std::set<int> unlocked;
        std::optional<int> target;
    };
    const Case cases[] = {
        {0, {0}, 1},  // the locked next kingdom is shown with its padlock
        {5, {0, 1, 2, 3, 4, 5, 6}, 6},
        {6, {0, 1, 2, 3, 4, 5, 6}, 0},  // wraps after the last enabled
        {2, {0, 1}, std::nullopt},      // a locked kingdom stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(HubSelection::nextKingdom(c.current, 7, unlockedOf(c.unlocked)), c.target)
            << c.current;
}

// Paging back does not wrap: kingdom 0 has no target. From 4 with 0 to 2 unlocked, the highest
// unlocked is 2, so the target is 3, the one after it.
TEST(HubSelection, PagingBack) {
    struct Case {
        int current;
        std::set<int> unlocked;
        std::optional<int> target;
    };
    const Case cases[] = {
        {0, {0}, std::nullopt},
        {1, {0}, 0},
        {4, {0, 1, 2}, 3},  // 3 and 4 locked: the next kingdom to unlock
        {3, {}, 1},         // nothing below unlocked
        {6, {0, 1, 2, 3, 4, 5, 6}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HubSelection::previousKingdom(c.current, unlockedOf(c.unlocked)), c.target)
            << c.current;
}

// Here the predicate tells which trucks are free, and -1 stands for no truck. Without one the walk
// starts at an end: downward with 0 and 1 free it passes 3 and 2 and offers 1.
TEST(HubSelection, TruckWalk) {
    struct Case {
        const char* what;
        int current;
        bool upward;
        std::set<int> free;
        std::optional<int> offered;
    };
    const int count = 4;
    const Case cases[] = {
        {"no truck, down swipe from the start", -1, true, {0}, 0},
        {"no truck, up swipe from the end", -1, false, {0, 1}, 1},
        {"the last truck is offered", 2, true, {3}, 3},
        {"the last truck downward", 0, false, {3}, 3},
        {"wraps upward", 3, true, {1}, 1},
        {"only the current truck", 1, true, {}, std::nullopt},
        {"no truck and none free", -1, true, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HubSelection::nextTruck(c.current, count, c.upward, unlockedOf(c.free)),
                  c.offered)
            << c.what;
}

TEST(HubSelection, NextArrowDescribesTheWrappedKingdom) {
    EXPECT_EQ(HubSelection::nextArrowKingdom(5, 7), 6);
    EXPECT_EQ(HubSelection::nextArrowKingdom(6, 7), 0);
}

}  // namespace
