/*
 * Checks an array that tracks its capacity apart from its length and grows by a fixed step. A push
 * into a full array either adds one step or, when resizing is off, fails and logs.
 */
#include "pw/util/ManagedArray.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"

namespace {

using pw::ManagedArray;

TEST(ManagedArray, DefaultsToCapacityHundredGrowingByHundred) {
    ManagedArray<int> array;
    EXPECT_EQ(array.capacity(), 100u);
    EXPECT_TRUE(array.resizable());
    EXPECT_EQ(array.step(), 100u);
    EXPECT_EQ(array.Length(), 0u);
    // One push more than the capacity: the 101st forces a single step, 100 + 100 = 200.
    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(array.Push(i));
    EXPECT_EQ(array.capacity(), 200u);
    EXPECT_EQ(array.Length(), 101u);
}

TEST(ManagedArray, FullArrayGrowsByItsStepOnlyWhenNeeded) {
    ManagedArray<int> array(2, true, 3);
    array.Push(1);
    array.Push(2);
    EXPECT_EQ(array.capacity(), 2u);
    // The array is full at 2, so this push first adds the step of 3, giving 5.
    array.Push(3);
    EXPECT_EQ(array.capacity(), 5u);
    EXPECT_EQ(array[2], 3);
}

TEST(ManagedArray, FixedSizeArrayRefusesWhenFull) {
    eng::LogCapture log;
    // The step of 10 has no effect while resizing is off.
    ManagedArray<int> array(1, false, 10);
    EXPECT_TRUE(array.Push(1));
    EXPECT_FALSE(array.Push(2));
    EXPECT_EQ(array.Length(), 1u);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_TRUE(log.containsPart("[ManagedArray](Push)"));
}

TEST(ManagedArray, PopIsLastInFirstOutAndEmptyGivesTheEmptyValue) {
    ManagedArray<std::unique_ptr<int>> stack(10, true, 10);
    stack.Push(std::make_unique<int>(1));
    stack.Push(std::make_unique<int>(2));
    EXPECT_EQ(*stack.Pop(), 2);
    EXPECT_EQ(*stack.Pop(), 1);
    EXPECT_EQ(stack.Pop(), nullptr);
    // The pop on the empty array must not take the length below 0.
    EXPECT_EQ(stack.Length(), 0u);
    EXPECT_EQ(stack.capacity(), 10u);  // popping never shrinks
}

}  // namespace
