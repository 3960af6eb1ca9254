/*
 * Checks the contract between an event and the subscriptions that own its handlers. Subscribing
 * returns an owner; resetting, destroying or overwriting that owner removes its handler, while
 * moving it passes the ownership on. The tests count calls or record their order, including when
 * handlers change the event during a raise, and when the event is copied, moved or destroyed
 * before its owners.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct Listener {
    std::vector<int> got;
    void on(int v) { got.push_back(v); }
    void other(int v) { got.push_back(-v); }
};

TEST(Event, RaiseWithNoHandlerDoesNothing) {
    eng::Event<int> e;
    e.raise(1);
    EXPECT_TRUE(e.empty());
}

TEST(Event, HandlersRunInOrderAdded) {
    eng::Event<int> e;
    std::vector<int> order;
    auto s1 = e.subscribe([&](int) { order.push_back(1); });
    auto s2 = e.subscribe([&](int) { order.push_back(2); });
    e.raise(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// The subscription s stays tied to a, so resetting it empties a but leaves the copied handler in
// b. Raising b then runs that copy and b's own handler once each.
TEST(Event, ACopyKeepsItsOwnHandlersFromThenOn) {
    eng::Event<> a;
    int first = 0, second = 0;
    eng::Subscription s = a.subscribe([&] { ++first; });
    eng::Event<> b = a;
    auto sb = b.subscribe([&] { ++second; });
    s.reset();
    a.raise();
    EXPECT_EQ(first + second, 0);
    b.raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Event, AddAndRemoveDuringRaiseApplyFromTheNextRaise) {
    eng::Event<> e;
    int a = 0, b = 0, late = 0;
    // Declared ahead of the handlers because the first lambda captures both by reference and
    // changes them mid-raise.
    eng::Subscription subB, subLate;
    auto subA = e.subscribe([&] {
        ++a;
        subB.reset();                                          // b still runs in this raise
        // The guard keeps this to one subscription, since the handler runs again in the second
        // raise.
        if (!subLate) subLate = e.subscribe([&] { ++late; });  // and this one does not
    });
    subB = e.subscribe([&] { ++b; });
    e.raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 1);
}

// The same object and method are subscribed twice, as a and d. Resetting d must remove that one
// entry and not match by object and method, so l1 still gets 5 and then -5.
TEST(Event, MemberHandlersComeOffOneOwnerAtATime) {
    eng::Event<int> e;
    Listener l1, l2;
    auto a = e.subscribe(&l1, &Listener::on);
    auto b = e.subscribe(&l1, &Listener::other);
    auto c = e.subscribe(&l2, &Listener::on);
    auto d = e.subscribe(&l1, &Listener::on);
    d.reset();
    e.raise(5);
    EXPECT_EQ(l1.got, (std::vector<int>{5, -5}));
    EXPECT_EQ(l2.got, (std::vector<int>{5}));
    a.reset();
    b.reset();
    EXPECT_EQ(e.count(), 1u);
}

TEST(Subscription, DestroyedOwnerTakesItsHandlerOff) {
    eng::Event<int> e;
    int calls = 0;
    {
        auto s = e.subscribe([&](int) { ++calls; });
        e.raise(1);
        EXPECT_TRUE(s.active());
    }
    e.raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.empty());
}

TEST(Subscription, MovedOwnerKeepsTheHandlerAndTheOldOneHoldsNothing) {
    eng::Event<> e;
    int calls = 0;
    auto first = e.subscribe([&] { ++calls; });
    eng::Subscription second = std::move(first);
    EXPECT_FALSE(first.active());
    first.reset();  // nothing to take off
    e.raise();
    EXPECT_EQ(calls, 1);

    // Assigning over an owner takes its own handler off first.
    int other = 0;
    // The new handler is subscribed before the assignment drops the old one, so the count ends at
    // 1 and calls stays at 1.
    second = e.subscribe([&] { ++other; });
    e.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(e.count(), 1u);
}

// An owner may outlive its event: it turns inactive, and a later reset must not touch the
// destroyed event.
TEST(Subscription, EventDestroyedFirstLeavesTheOwnerNothingToDo) {
    auto e = std::make_unique<eng::Event<>>();
    auto s = e->subscribe([] {});
    e.reset();
    EXPECT_FALSE(s.active());
    s.reset();
    SUCCEED();
}

TEST(Subscription, AMovedEventTakesItsOwnersAlong) {
    eng::Event<> a;
    int calls = 0;
    auto s = a.subscribe([&] { ++calls; });
    eng::Event<> b = std::move(a);
    b.raise();
    s.reset();
    b.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b.empty());
}

TEST(Subscription, OwnerResetInsideItsOwnHandlerStillFinishesTheRaise) {
    eng::Event<> e;
    std::vector<int> order;
    // An optional lets the handler destroy its own Subscription object, which is harsher than
    // calling reset on it.
    std::optional<eng::Subscription> self;
    self = e.subscribe([&] {
        order.push_back(1);
        self.reset();  // the handler's own owner goes; the raise goes on with a copy
    });
    auto after = e.subscribe([&] { order.push_back(2); });
    e.raise();
    e.raise();
    // The first raise gives 1 and 2; the second gives 2 alone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

}  // namespace
