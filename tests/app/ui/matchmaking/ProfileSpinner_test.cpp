// The picture reel: the mean of its slow-down curve times the stop, the
// picture it lands on, its promise, and a pool that never shows one picture
// twice at once.
#include "app/ui/matchmaking/ProfileSpinner.h"

#include <gtest/gtest.h>

#include "app/ui/matchmaking/Curves.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/scheduling/SchedulingManager.h"

namespace {

using app::ProfileSpinner;

// A single step over x * x averages the two ends, (0 + 1) / 2 = 0.5, where the true area is 1/3.
// That exact value tells the trapezoid rule from a finer or different one.
TEST(CurvesTest, TheTrapezoidRule) {
    EXPECT_NEAR(app::Curves::Integrate([](float x) { return x; }, 0, 1, 1000), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(app::Curves::Integrate([](float x) { return x * x; }, 0, 1, 1), 0.5f);
    EXPECT_NEAR(app::Curves::IntegrateCurve(eng::AnimationCurve::constant(0, 1, 1), 0, 1, 1000), 1,
                1e-4f);
}

class ProfileSpinnerTest : public ::testing::Test {
protected:
    ProfileSpinnerTest() {
        world.createObject("Scheduler")->addComponent<pw::scheduling::SchedulingManager>();
        eng::GameObject* object = world.createObject("Reel");
        // The reel is set up while inactive, so that its pictures, height and curves are in place
        // before it first runs.
        object->setActive(false);
        spinner = object->addComponent<ProfileSpinner>();
        spinner->profilePictures = {"a", "b", "c", "d", "e"};
        spinner->imageHeight = 200;
        spinner->speedUpCurve = eng::AnimationCurve::linear(0, 0, 1, 1);
        spinner->slowDownCurve = eng::AnimationCurve::constant(0, 1, 1);
        object->setActive(true);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i)
            world.step(1.0 / 60);
    }
    eng::World world;
    ProfileSpinner* spinner = nullptr;
};

TEST_F(ProfileSpinnerTest, ItSpinsUpThenRunsAtFullSpeed) {
    EXPECT_EQ(spinner->State(), ProfileSpinner::SpinState::Start);
    EXPECT_NE(spinner->profiles[0].picture, spinner->profiles[1].picture);
    // Five pictures less the two on show leave three to draw from.
    EXPECT_EQ(spinner->poolSize(), 3u) << "the two shown pictures are out of the pool";
    seconds(0.4f);
    EXPECT_EQ(spinner->State(), ProfileSpinner::SpinState::Idle);
    EXPECT_FLOAT_EQ(spinner->CurveModifier(), 1);
}

TEST_F(ProfileSpinnerTest, AStopLandsOnThePictureAndResolvesHalfASecondLater) {
    seconds(0.4f);
    // With no offset left the distance is eight whole pictures, and a constant slow-down curve has
    // a mean of 1, so it does not stretch the time.
    spinner->profiles[0].y = 0;
    EXPECT_NEAR(spinner->SlowDownDuration(), 0.8f, 1e-3f) << "(8 x 200 + 0) / 2000";
    bool resolved = false;
    spinner->Stop("opponent")->Then([&] { resolved = true; });
    EXPECT_TRUE(spinner->IsStopping());
    // The reel lands after 0.8 s and the promise follows at about 1.3 s, so at 1.0 s the picture
    // is there but unresolved, and at 1.5 s both are done.
    seconds(1.0f);
    EXPECT_EQ(spinner->MainProfile().picture, "opponent");
    EXPECT_FLOAT_EQ(spinner->MainProfile().y, 0);
    EXPECT_FALSE(resolved);
    seconds(0.5f);
    EXPECT_TRUE(resolved);
}

TEST_F(ProfileSpinnerTest, AStopDuringTheSpeedUpSkipsIdle) {
    seconds(0.1f);
    spinner->Stop("opponent");
    // That makes 0.4 s in all, when an unstopped reel is already idle.
    seconds(0.3f);
    EXPECT_NE(spinner->State(), ProfileSpinner::SpinState::Idle);
}

}  // namespace
