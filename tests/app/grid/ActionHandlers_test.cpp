/*
 * These tests pin how a handler list behaves when its handlers change it in the middle of a raise,
 * and how a single handler keeps what it captures. A list handed new handlers, cleared or raised
 * again from inside still runs the handlers that the current raise began with. The last test moves
 * handlers around and checks that their captured state moves too.
 */
#include "app/grid/ActionHandlers.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board_test {
namespace {

using app::ActionHandler;
using app::ActionHandlerList;

// The lists must raise as eng::Event<> does, whichever storage a handler is in.
TEST(ActionHandlerListTest, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
    // The first handler adds one "late" on each raise. With handlers = 1, the first raise fills
    // both inline places and the second goes past them, so the count ends at 1 + 2 = 3.
    for (int handlers : {1, 2, 5}) {  // inline only, at the inline limit, past it
        ActionHandlerList<2> list;
        std::vector<std::string> calls;
        for (int i = 0; i < handlers; ++i)
            list.add([&calls, &list, i] {
                calls.push_back("h" + std::to_string(i));
                if (i == 0) list.add([&calls] { calls.push_back("late"); });
            });
        list.raise();
        EXPECT_EQ(calls.size(), static_cast<std::size_t>(handlers)) << handlers;
        calls.clear();
        list.raise();
        EXPECT_EQ(calls.back(), "late") << handlers;
        EXPECT_EQ(list.count(), static_cast<std::size_t>(handlers) + 2) << "a second late one";
    }
}

TEST(ActionHandlerListTest, ClearDuringARaiseLetsThatRaiseFinishItsList) {
    ActionHandlerList<2> list;
    std::vector<int> calls;
    auto owned = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owned;
    list.add([&] {
        calls.push_back(1);
        list.clear();
        list.add([&] { calls.push_back(9); });  // survives: added after the clear
    });
    // The move leaves this handler as the only owner of the 7, so the expired weak pointer proves
    // that the handler itself was destroyed.
    list.add([&calls, owned = std::move(owned)] { calls.push_back(*owned); });
    list.add([&] { calls.push_back(3); });
    list.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 7, 3}));
    EXPECT_TRUE(watch.expired()) << "cleared handlers are dropped when the raise ends";
    calls.clear();
    list.raise();
    EXPECT_EQ(calls, std::vector<int>{9});
}

TEST(ActionHandlerListTest, ANestedRaiseRunsTheListAsItStandsThen) {
    ActionHandlerList<4> list;
    std::vector<int> calls;
    bool nested = false;
    list.add([&] {
        calls.push_back(1);
        // Without this guard the inner raise would call this handler again without end.
        if (nested) return;
        nested = true;
        list.add([&] { calls.push_back(2); });
        list.raise();
    });
    list.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(ActionHandlerTest, LargeCapturesAndStdFunctionsAreKeptAndMoved) {
    std::array<char, 200> big{};
    big[199] = 'z';
    std::string seen;
    std::function<void()> fn = [&seen] { seen += "f"; };
    ActionHandler a([big, &seen] { seen += big[199]; });
    ActionHandler b(fn);
    ActionHandler moved(std::move(a));
    EXPECT_FALSE(a);
    moved();
    b();
    EXPECT_EQ(seen, "zf");
    moved = std::move(b);
    moved();
    EXPECT_EQ(seen, "zff");
}

}  // namespace
}  // namespace board_test
