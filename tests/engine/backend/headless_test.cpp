/*
 * Pairs the headless backend with a real frame driver and checks that it supplies a fixed frame
 * time, asks for drawing only when told to, and can stand in for a user closing the window. No
 * real time is waited for; the world's time comes from the frame count and the fixed delta.
 */
#include "engine/backend/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/world.h"

namespace {

TEST(HeadlessBackendTest, StepsTheFixedFrameTime) {
    eng::World world;
    eng::HeadlessBackend backend({0.05, false});
    eng::FrameDriver driver(world, backend);
    // Four frames of 0.05 s give 0.2 s.
    driver.setFrameLimit(4);
    driver.run();
    EXPECT_EQ(world.time().frameCount, 4);
    EXPECT_NEAR(world.time().unscaledTime, 0.2, 1e-9);
}

TEST(HeadlessBackendTest, BuildsTheDrawListOnlyWhenAsked) {
    eng::World world;
    eng::HeadlessBackend backend;
    eng::FrameDriver driver(world, backend);
    int draws = 0;
    driver.setDraw([&](eng::World&) { ++draws; });
    driver.runFrame();
    // Drawing is off by default, so only the second frame calls the hook.
    backend.setBuildDrawList(true);
    driver.runFrame();
    EXPECT_EQ(draws, 1);
}

TEST(HeadlessBackendTest, PostedQuitActsLikeClosingTheWindow) {
    eng::World world;
    eng::HeadlessBackend backend;
    eng::FrameDriver driver(world, backend);
    driver.runFrame();
    // The quit waits for the next poll, which then refuses the frame.
    backend.postQuit();
    EXPECT_FALSE(driver.runFrame());
    EXPECT_TRUE(driver.quitByPlatform());
}

TEST(HeadlessBackendTest, BadFrameTimeFallsBackToSixtyHertz) {
    // NaN needs its own case because it is neither above nor below zero, so a plain test for
    // values of 0 or less would let it through.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        eng::LogCapture log;
        eng::HeadlessBackend backend({bad, false});
        EXPECT_DOUBLE_EQ(backend.frameDelta(), 1.0 / 60.0);
        EXPECT_TRUE(log.contains("Headless frame time must be positive; using 1/60 s"));
    }
}

}  // namespace
