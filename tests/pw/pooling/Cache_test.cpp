/*
 * Checks a single pool directly, without the manager. Idle objects sit on a stack: a request pops
 * one or creates one, and the object's dispose pushes it back through its return function. Objects
 * in use are not owned by the pool and may outlive it.
 */
#include "pw/pooling/Cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/world.h"
#include "pw/pooling/PooledDish.h"

namespace {

using pooltest::Cup;
using pooltest::Dish;
using pw::Pooling::Cache;
using pw::Pooling::CacheType;

class CacheTest : public ::testing::Test {
protected:
    eng::World world;
    eng::GameObject* root = world.createObject("Root");
};

TEST_F(CacheTest, FullStackGrowsByItsStep) {
    // Capacity 2, no initial fill, growth step 5. The third return finds the stack full, so the
    // capacity becomes 2 + 5 = 7.
    Cache cache(root->transform(), CacheType::of<Dish>(), 2, 0, 5);
    std::shared_ptr<Dish> dishes[] = {cache.request<Dish>(), cache.request<Dish>(),
                                      cache.request<Dish>()};
    for (auto& dish : dishes)
        dish->dispose();
    EXPECT_EQ(cache.idle().Length(), 3u);
    EXPECT_EQ(cache.idle().capacity(), 7u);
}

TEST_F(CacheTest, AnObjectReturnedTwiceIsHandedOutTwice) {
    Cache cache(root->transform(), CacheType::of<Dish>(), 4, 0, 1);
    std::shared_ptr<Dish> dish = cache.request<Dish>();
    dish->dispose();
    // The pool does not look for duplicates. Two requests then share one object, so a holder must
    // dispose exactly once per request.
    dish->dispose();
    EXPECT_EQ(cache.idle().Length(), 2u);
    EXPECT_EQ(cache.request<Dish>(), dish);
    EXPECT_EQ(cache.request<Dish>(), dish);
}

TEST_F(CacheTest, IdleObjectOfAnotherTypeIsDropped) {
    eng::LogCapture log;
    Cache cache(root->transform(), CacheType::of<Dish>(), 4, 0, 1);
    auto dish = cache.request<Dish>();
    dish->dispose();
    // The idle Dish is popped before its type is checked. It is not a Cup, so the caller gets
    // null, not a new object, and the Dish is lost to the pool.
    EXPECT_EQ(cache.request<Cup>(), nullptr);
    EXPECT_TRUE(log.contains("[Cache](request) Idle object is not a pooltest::Cup, dropped"));
    EXPECT_EQ(cache.idle().Length(), 0u);
}

TEST_F(CacheTest, ContainerSitsUnderTheRootAndIdleObjectsUnderIt) {
    Cache cache(root->transform(), CacheType::of<Dish>(), 4, 1, 1);
    ASSERT_TRUE(cache.fillCache(0));
    ASSERT_NE(cache.container(), nullptr);
    EXPECT_EQ(cache.container()->name(), "Container: pooltest::Dish");
    EXPECT_EQ(cache.container()->parent(), root);
    EXPECT_EQ(cache.idle()[0]->rootTransform()->parent(), &cache.container()->transform());
}

TEST_F(CacheTest, ObjectsOutlivingTheirPoolReturnToNothing) {
    std::shared_ptr<Dish> dish;
    {
        // The inner scope ends the pool while its object is still out, so the return function left
        // in the object must notice that its pool is gone.
        Cache cache(root->transform(), CacheType::of<Dish>(), 4, 0, 1);
        dish = cache.request<Dish>();
    }
    dish->dispose();  // the pool is gone; nothing to push onto
    EXPECT_EQ(dish->destroyed, 0);
}

}  // namespace
