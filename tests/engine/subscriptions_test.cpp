/*
 * Checks that a subscription list takes its handlers off their events when it is cleared,
 * destroyed or assigned over. The tests raise events before and after such a step and compare call
 * counts.
 */
#include "engine/subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct HitCounter {
    int hits = 0;
    void hit(const std::string&) { ++hits; }
};

TEST(Subscriptions, ClearingOrDestroyingTakesEveryHandlerOff) {
    eng::Event<> a;
    eng::Event<const std::string&> b;
    HitCounter counter;
    int calls = 0;
    {
        // Declared after the events and the counter, in an inner scope, so the list goes first and
        // the events can still be raised afterwards.
        eng::Subscriptions subs;
        subs.subscribe(a, [&] { ++calls; });
        subs.subscribe(b, &counter, &HitCounter::hit);
        subs.add(a.subscribe([&] { ++calls; }));
        EXPECT_EQ(subs.size(), 3u);
        a.raise();
        b.raise("x");
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(counter.hits, 1);

        subs.clear();
        a.raise();
        EXPECT_EQ(calls, 2);
        // A cleared list can be used again; this handler is left for the destructor to remove.
        subs.subscribe(a, [&] { ++calls; });
    }
    a.raise();
    b.raise("y");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
}

TEST(Subscriptions, OwnersOfEventsThatAreGoneDoNotPileUp) {
    eng::Subscriptions subs;
    eng::Event<> lasting;
    auto keep = lasting.subscribe([] {});
    for (int i = 0; i < 100; ++i) {
        auto passing = std::make_unique<eng::Event<>>();
        // The event dies at the end of this pass while the list lives on. Keeping every entry
        // would give 101 at the end, so a size under 100 proves that dead ones are dropped.
        subs.subscribe(*passing, [] {});
    }
    subs.subscribe(lasting, [] {});
    EXPECT_LT(subs.size(), 100u);
    EXPECT_EQ(lasting.count(), 2u);
}

TEST(Subscriptions, MovedListKeepsTheHandlers) {
    eng::Event<> e;
    int calls = 0;
    eng::Subscriptions first;
    first.subscribe(e, [&] { ++calls; });
    eng::Subscriptions second = std::move(first);
    // Clearing the moved-from list must not touch the handler, which now belongs to the second
    // one.
    first.clear();
    e.raise();
    EXPECT_EQ(calls, 1);
    second = eng::Subscriptions{};
    e.raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
