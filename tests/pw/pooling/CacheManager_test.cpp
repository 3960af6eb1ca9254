/*
 * Checks the manager that keeps one pool per registered type and hands requests to it. Types are
 * registered first, then filled, requested and given back through dispose on the object itself.
 * Idle objects are parked in the scene under a container for their type. Disposing the manager
 * destroys what is idle and leaves objects that are in use to their holders.
 */
#include "pw/pooling/CacheManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "pw/pooling/PooledDish.h"

namespace {

using pooltest::Cup;
using pooltest::Dish;
using pooltest::Leaky;
using pw::Pooling::CacheManager;

class CacheManagerTest : public ::testing::Test {
protected:
    eng::World world;
    CacheManager pools{world};
};

TEST_F(CacheManagerTest, PrefilledObjectsWaitUnderTheirContainerAndComeOutLastFirst) {
    // The numbers are the starting capacity, the initial fill and the step by which a full pool
    // grows.
    pools.addCache<Dish>(10, 3, 5);
    EXPECT_TRUE(pools.processFill(1));
    eng::GameObject* container = world.findPath("CacheManager/Container: pooltest::Dish");
    ASSERT_NE(container, nullptr);
    const pw::Pooling::Cache* cache = pools.cacheOf(typeid(Dish));
    ASSERT_EQ(cache->idle().Length(), 3u);
    // The idle entries are copied first because the requests below take them off the stack.
    std::shared_ptr<pw::Pooling::ICacheable> filled[3];
    for (std::size_t i = 0; i < 3; ++i) {
        filled[i] = cache->idle()[i];
        EXPECT_EQ(filled[i]->rootTransform()->parent(), &container->transform());
    }
    EXPECT_EQ(pools.request<Dish>(), filled[2]);
    EXPECT_EQ(pools.request<Dish>(), filled[1]);
    EXPECT_EQ(pools.request<Dish>(), filled[0]);
    // The pool is empty now, so this request creates a new object instead of failing.
    std::shared_ptr<Dish> fresh = pools.request<Dish>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, filled[0]);
    // A fresh one joins the pool when it gives itself back.
    fresh->dispose();
    EXPECT_EQ(pools.request<Dish>(), fresh);
}

TEST_F(CacheManagerTest, FillingAgainTopsUpOnlyToTheInitialFill) {
    pools.addCache<Dish>(4, 2, 1);
    pools.processFill(0);
    auto taken = pools.request<Dish>();
    // One of the two is out, so a single new object is added. When the taken one returns there are
    // three: the initial fill is a target for filling, not a limit.
    pools.processFill(0);
    EXPECT_EQ(pools.cacheOf(typeid(Dish))->idle().Length(), 2u);
    taken->dispose();
    EXPECT_EQ(pools.cacheOf(typeid(Dish))->idle().Length(), 3u);
}

TEST_F(CacheManagerTest, OnePoolPerTypeAndRegisteredTypesOnly) {
    eng::LogCapture log;
    pools.addCache<Dish>(2, 0, 1);
    // The second registration is reported in the log, and its different sizes do not raise an
    // error.
    pools.addCache<Dish>(5, 5, 5);
    EXPECT_TRUE(log.contains("[CacheManager](addCache) A cache for pooltest::Dish exists already"));
    // Asking does not register a type: the result is null until addCache has run for it.
    EXPECT_EQ(pools.request<Cup>(), nullptr);
    EXPECT_TRUE(log.contains("[CacheManager](request) No cache for pooltest::Cup"));
    pools.addCache<Cup>(2, 0, 1);
    EXPECT_NE(pools.request<Cup>(), nullptr);
}

TEST_F(CacheManagerTest, FillStopsAtAnObjectThatNeverComesBack) {
    eng::LogCapture log;
    // Registered first, so it is filled first. Its dispose does nothing, so the idle count never
    // rises; without a stop, filling up to 2 would go on forever.
    pools.addCache<Leaky>(2, 2, 1);
    pools.addCache<Dish>(2, 2, 1);
    EXPECT_FALSE(pools.processFill(0));
    EXPECT_TRUE(log.contains(
        "[Cache](fillCache) A new pooltest::Leaky did not return itself from dispose"));
    EXPECT_EQ(pools.cacheOf(typeid(Dish))->idle().Length(), 0u);  // later pools wait
}

TEST_F(CacheManagerTest, DisposeDestroysIdleObjectsAndTheSceneObjects) {
    pools.addCache<Dish>(4, 2, 1);
    pools.processFill(0);
    // One of the two filled objects is taken and the other stays idle, so both fates can be
    // checked after dispose.
    std::shared_ptr<Dish> out = pools.request<Dish>();
    std::shared_ptr<Dish> idle =
        std::dynamic_pointer_cast<Dish>(pools.cacheOf(typeid(Dish))->idle()[0]);
    pools.dispose();
    world.step(1.0 / 60);
    EXPECT_EQ(idle->destroyed, 1);
    EXPECT_EQ(out->destroyed, 0);  // handed out: not the pool's to destroy
    EXPECT_EQ(world.find("CacheManager"), nullptr);
    // The reference tests false once its scene object is gone, even though the test still holds
    // the pooled object.
    EXPECT_FALSE(idle->go);
    // Coming back after the pool has gone is harmless.
    out->dispose();
    EXPECT_EQ(pools.cacheOf(typeid(Dish)), nullptr);
}

}  // namespace
