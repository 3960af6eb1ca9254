/*
 * Runs a frame driver against a scripted platform and a probe component, both writing into one
 * trace, so the order of work within a frame can be compared as a list. Each frame polls the
 * platform, runs the before hook, steps the world, runs the after hook and ends the frame. The
 * tests then cover the ways a run ends: a frame limit, a quit from the platform or a request from
 * the game. They also check that quitting reaches components only through shutdown, and that
 * drawing depends on the source.
 */
#include "engine/backend/frame_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using eng::FrameDriver;
using eng::Key;
using eng::World;

// Scripted platform: presses Space on chosen frames, quits on one.
struct FakeSource : eng::FrameSource {
    std::vector<std::string>* trace;
    int polls = 0;
    // Polls are counted from 1, so 0 never matches.
    int quitOnPoll = 0;  // 0: never
    int spaceOnPoll = 0;
    bool draw = false;
    explicit FakeSource(std::vector<std::string>* t) : trace(t) {}
    bool pollEvents(World& w) override {
        ++polls;
        trace->push_back("poll");
        // The key goes in during the poll, before the world steps, so the same frame's update sees
        // it as pressed.
        if (polls == spaceOnPoll) w.input().keyEvent(Key::Space, true);
        // False means the platform wants to quit.
        return polls != quitOnPoll;
    }
    double frameDelta() override { return 0.25; }
    void endFrame(World&) override { trace->push_back("end"); }
    bool wantsDrawList() const override { return draw; }
};

struct Probe : eng::Component {
    std::vector<std::string>* trace = nullptr;
    int quits = 0;
    void update() override {
        // Writes the world's frame number, and '+space' only in the frame where the key went down.
        trace->push_back("update" + std::to_string(world().time().frameCount) +
                         (world().input().getKeyDown(Key::Space) ? "+space" : ""));
    }
    void onApplicationQuit() override { ++quits; }
};

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = world.createObject("probe")->addComponent<Probe>();
        // Must be set before the first step, as update writes through this pointer.
        probe->trace = &trace;
    }
    World world;
    std::vector<std::string> trace;
    FakeSource source{&trace};
    Probe* probe = nullptr;
};

TEST_F(FrameDriverTest, FrameRunsPollHooksStepAudioInOrder) {
    FrameDriver driver(world, source);
    driver.setBeforeStep(
        [&](World&, std::int64_t f) { trace.push_back("before" + std::to_string(f)); });
    driver.setAfterStep(
        [&](World&, std::int64_t f) { trace.push_back("after" + std::to_string(f)); });
    double audio = 0;
    driver.setAudioAdvance([&](double dt) { audio += dt; });
    source.spaceOnPoll = 2;
    driver.setFrameLimit(2);
    driver.run();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"poll", "before1", "update1", "after1", "end", "poll",
                                        "before2", "update2+space", "after2", "end"}));
    // The audio hook receives each frame's delta: 2 x 0.25 = 0.5.
    EXPECT_DOUBLE_EQ(audio, 0.5);
    EXPECT_EQ(driver.framesRun(), 2);
    // The limit of 2 is used up, so a further frame is refused.
    EXPECT_FALSE(driver.runFrame());
}

TEST_F(FrameDriverTest, KeyDownLastsOneFrame) {
    FrameDriver driver(world, source);
    source.spaceOnPoll = 1;
    driver.setFrameLimit(2);
    driver.run();
    // Without hooks a frame leaves three entries, poll, update and end, so the updates sit at 1
    // and 4.
    EXPECT_EQ(trace[1], "update1+space");
    EXPECT_EQ(trace[4], "update2");
}

TEST_F(FrameDriverTest, PlatformQuitStopsBeforeTheStepAndQuitIsSentOnce) {
    FrameDriver driver(world, source);
    source.quitOnPoll = 3;
    driver.run();
    // The third poll reports the quit, so that frame is neither stepped nor counted.
    EXPECT_EQ(driver.framesRun(), 2);
    EXPECT_TRUE(driver.quitByPlatform());
    // An extra frame may pass the frame limit, but not a platform quit.
    EXPECT_FALSE(driver.runExtraFrame());
    driver.shutdown();
    driver.shutdown();
    // A second shutdown does not send the quit again.
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(FrameDriverTest, GameQuitRequestEndsAfterTheFrame) {
    FrameDriver driver(world, source);
    // The request is honoured once the frame is done, so frame 4 still runs and counts.
    driver.setQuitRequest([&] { return world.time().frameCount == 4; });
    driver.run();
    EXPECT_EQ(driver.framesRun(), 4);
    EXPECT_FALSE(driver.quitByPlatform());
    EXPECT_EQ(probe->quits, 0);  // only shutdown tells the components
}

TEST_F(FrameDriverTest, ExtraFramesAndARaisedLimitGoPastTheLimit) {
    FrameDriver driver(world, source);
    driver.setFrameLimit(1);
    driver.run();
    EXPECT_FALSE(driver.runFrame());
    EXPECT_TRUE(driver.runExtraFrame());
    EXPECT_EQ(world.time().frameCount, 2);
    driver.setFrameLimit(3);
    // The extra frame counted as the second, so a limit of 3 leaves room for just one more.
    EXPECT_TRUE(driver.runFrame());
    EXPECT_FALSE(driver.runFrame());
}

TEST_F(FrameDriverTest, DrawHookFollowsTheSourceWish) {
    int draws = 0;
    {
        // The inner block ends the driver's life before the world's, so the hook can be checked
        // after the driver is gone.
        FrameDriver driver(world, source);
        driver.setDraw([&](World&) { ++draws; });
        driver.runFrame();
        EXPECT_EQ(draws, 0);
        // The source is asked anew in each frame, so the change takes effect on the next one.
        source.draw = true;
        driver.runFrame();
        EXPECT_EQ(draws, 1);
    }
    EXPECT_FALSE(world.drawHook);  // no hook left pointing at a dead driver
}

}  // namespace
