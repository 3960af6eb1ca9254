/*
 * Checks when a trail gains and loses points as its object moves through stepped frames. The
 * fixture moves the object before each world step, so a step sees the new position. Step size and
 * lifetime together fix how many points can be alive at once.
 */
#include "engine/d2/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

// Points live one second; frames are a quarter second.
class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() {
        trail = world.createObject("Food")->addComponent<eng::TrailRenderer>();
        trail->time = 1;
        trail->minVertexDistance = 1;
    }
    void frames(int n, eng::Vec3 stepBy = {}) {
        for (int i = 0; i < n; ++i) {
            trail->transform().setPosition(trail->transform().position() + stepBy);
            world.step(0.25);
        }
    }
    eng::World world;
    eng::TrailRenderer* trail = nullptr;
};

// Four steps leave x = 2, 4, 6, 8. Two more add 10 and 12 while 2 and 4 expire, so index 0, the
// oldest point, is now 6.
TEST_F(TrailRendererTest, PointsAgeOutAfterTheirTime) {
    frames(4, {2, 0, 0});
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->position(0), (eng::Vec3{2, 0, 0}));
    frames(2, {2, 0, 0});
    EXPECT_EQ(trail->positionCount(), 4);  // one in, one out each frame
    EXPECT_EQ(trail->position(0), (eng::Vec3{6, 0, 0}));
    frames(2);  // standing still: nothing new
    EXPECT_EQ(trail->positionCount(), 2);
    frames(2);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, SmallMovesAddNoPoints) {
    trail->time = 10;
    frames(1);
    frames(3, {0.3f, 0, 0});
    EXPECT_EQ(trail->positionCount(), 1);
    // Distance counts from the last stored point, not from the last frame: 0.9 was still under the
    // minimum of 1.
    frames(1, {0.3f, 0, 0});  // 1.2 from the start now
    EXPECT_EQ(trail->positionCount(), 2);
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingAndClearEmpties) {
    trail->emitting = false;
    frames(3, {2, 0, 0});
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    frames(2, {2, 0, 0});
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
