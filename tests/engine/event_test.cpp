#include "engine/event.h"

#include <gtest/gtest.h>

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
    e.add([&](int) { order.push_back(1); });
    e.add([&](int) { order.push_back(2); });
    e.raise(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, ACopyKeepsItsOwnHandlersFromThenOn) {
    eng::Event<> a;
    int first = 0, second = 0;
    const eng::HandlerId id = a.add([&] { ++first; });
    eng::Event<> b = a;
    b.add([&] { ++second; });
    a.remove(id);
    a.raise();
    EXPECT_EQ(first + second, 0);
    b.raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Event, AddAndRemoveDuringRaiseApplyFromTheNextRaise) {
    eng::Event<> e;
    int a = 0, b = 0, late = 0;
    eng::HandlerId idB = 0;
    e.add([&] {
        ++a;
        e.remove(idB);           // b still runs in this raise
        e.add([&] { ++late; });  // and this one does not
    });
    idB = e.add([&] { ++b; });
    e.raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 1);
}

TEST(Event, RemoveByIdentityDropsTheLastMatchingMethodOnly) {
    eng::Event<int> e;
    Listener l1, l2;
    e.add(&l1, &Listener::on);
    e.add(&l1, &Listener::other);
    e.add(&l2, &Listener::on);
    e.add(&l1, &Listener::on);
    EXPECT_TRUE(e.remove(&l1, &Listener::on));
    e.raise(5);
    EXPECT_EQ(l1.got, (std::vector<int>{5, -5}));
    EXPECT_EQ(l2.got, (std::vector<int>{5}));
    EXPECT_FALSE(e.remove(&l2, &Listener::other));
    e.removeOwner(&l1);
    EXPECT_EQ(e.count(), 1u);
}

}  // namespace
