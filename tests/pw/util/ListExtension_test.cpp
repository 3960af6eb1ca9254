/*
 * Checks the queue, stack and remove-at-index operations that ListExtension gives a plain vector.
 * Reading or removing where there is no element yields the type's empty value (0, "" or null) and
 * leaves the list as it was. The element types include one that can only be moved.
 */
#include "pw/util/ListExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pw::ListExtension;

TEST(ListExtension, EmptyListReadsGiveTheEmptyValue) {
    std::vector<int> ints;
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<int>> refs;
    EXPECT_EQ(ListExtension::Shift(ints), 0);
    EXPECT_EQ(ListExtension::Last(texts), "");
    EXPECT_EQ(ListExtension::Shift(refs), nullptr);
    EXPECT_EQ(ListExtension::Last(refs), nullptr);
    EXPECT_EQ(ListExtension::Pop(ints), 0);  // caller error, but harmless
    EXPECT_TRUE(ints.empty() && texts.empty() && refs.empty());
}

TEST(ListExtension, PushShiftIsFirstInFirstOut) {
    std::vector<std::string> queue;
    for (const char* s : {"a", "b", "c"})
        ListExtension::Push(queue, s);
    // Last only looks: "c" stays queued and is shifted out in its turn below.
    EXPECT_EQ(ListExtension::Last(queue), "c");
    EXPECT_EQ(ListExtension::Shift(queue), "a");
    ListExtension::Push(queue, "d");
    EXPECT_EQ(ListExtension::Shift(queue), "b");
    EXPECT_EQ(ListExtension::Shift(queue), "c");
    EXPECT_EQ(ListExtension::Shift(queue), "d");
    EXPECT_EQ(ListExtension::Shift(queue), "");
}

TEST(ListExtension, PushPopIsLastInFirstOut) {
    // A unique_ptr cannot be copied, so this compiles only while Push and Pop move their elements.
    std::vector<std::unique_ptr<int>> stack;
    ListExtension::Push(stack, std::make_unique<int>(1));
    ListExtension::Push(stack, std::make_unique<int>(2));
    EXPECT_EQ(*ListExtension::Pop(stack), 2);
    EXPECT_EQ(*ListExtension::Pop(stack), 1);
    EXPECT_TRUE(stack.empty());
}

TEST(ListExtension, SpliceAtTheLastIndexPopsPastTheEndDoesNothing) {
    struct Case {
        std::size_t index;
        int expected;
        std::vector<int> left;
    };
    const Case cases[] = {
        {0, 10, {20, 30}},     {1, 20, {10, 30}}, {2, 30, {10, 20}},  // count - 1: same as pop
        {3, 0, {10, 20, 30}},  // count: empty value, unchanged
        {99, 0, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since a valid index removes an element: index 1 takes 20 and
        // leaves 10, 30.
        std::vector<int> list{10, 20, 30};
        EXPECT_EQ(ListExtension::Splice(list, c.index), c.expected) << c.index;
        EXPECT_EQ(list, c.left) << c.index;
    }
}

}  // namespace
