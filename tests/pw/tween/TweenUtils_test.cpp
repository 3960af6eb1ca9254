/*
 * Checks the ready-made motions, each of which files steps for one target on a tweener. A test
 * starts a motion, pumps update() until hasTween turns false, and reads the transform along the
 * way or at the end. Peaks inside a motion are found by running very short frames and keeping the
 * extreme values, since long frames would jump over them.
 */
#include "pw/tween/TweenUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

using pw::Tween::SceneObjectTween;
using pw::Tween::Tweener;
using pw::Tween::TweenUtils;

class TweenUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { target = world.createObject("Star")->addComponent<SceneObjectTween>(); }
    eng::Transform& t() { return *target->rootTransform(); }
    // Runs frames of dt until the target has no tween left (or a cap).
    int runOut(float dt = 0.05f) {
        int frames = 0;
        // The cap keeps a motion that never ends from hanging the test run.
        while (tweener.hasTween(target) && frames < 1000) {
            tweener.update(dt);
            ++frames;
        }
        return frames;
    }

    eng::World world;
    // Declared after the world, so it is destroyed first, while the target still exists.
    Tweener tweener;
    SceneObjectTween* target = nullptr;
};

// A frame that ends a step hands its whole dt to the next step, so the
// peak itself is never seen at the end of a frame.
TEST_F(TweenUtilsTest, BounceInSquashesThenPopsAndSettles) {
    // Starts inactive to show that the motion switches its object on.
    target->gameObject().setActive(false);
    TweenUtils::easeBounceIn(*target, tweener, true);
    EXPECT_TRUE(target->gameObject().activeSelf());
    EXPECT_EQ(t().localScale(), eng::Vec3(0.01f, 0.1f, 0.1f));
    tweener.update(0.075f);  // from the x scale, and uniform from the first frame
    // The expected values fit two 0.15 s steps with quadratic easing. At half time the way up is
    // 75% done, giving 0.01 + 1.09 * 0.75 = 0.8275, and the way down is 25% done, giving 1.075.
    EXPECT_FLOAT_EQ(t().localScale().x, 0.01f + 1.09f * 0.75f);
    EXPECT_EQ(t().localScale().x, t().localScale().y);
    EXPECT_EQ(t().localScale().y, t().localScale().z);
    tweener.update(0.075f);  // reaches 1.1, then a quarter of the way down
    EXPECT_FLOAT_EQ(t().localScale().x, 1.1f - 0.1f * 0.25f);
    tweener.update(0.075f);
    EXPECT_FLOAT_EQ(t().localScale().x, 1.0f);
    EXPECT_FALSE(tweener.hasTween(target));
}

TEST_F(TweenUtilsTest, BounceAgainCutsTheRunningOneFromTheCurrentScale) {
    TweenUtils::easeBounceOut(*target, tweener, true);
    tweener.update(0.075f);
    const float now = t().localScale().x;
    EXPECT_FLOAT_EQ(now, 1.075f);
    TweenUtils::easeBounceIn(*target, tweener);
    // Without the flag, filing the motion leaves the scale alone, so there is no visible jump. The
    // new step then runs from 1.075 towards 1.1 and stands at 1.09375 after half its time.
    EXPECT_EQ(t().localScale().x, now);
    tweener.update(0.075f);
    EXPECT_FLOAT_EQ(t().localScale().x, now + (1.1f - now) * 0.75f);
    runOut();
    EXPECT_FLOAT_EQ(t().localScale().x, 1.0f);  // the cut bounce-out never shrank it
}

TEST_F(TweenUtilsTest, ElasticBounceSquashesOnlyX) {
    t().setLocalScale({1, 2, 3});
    TweenUtils::easeElasticBounceIn(*target, tweener, true, 0.1f);
    // The squash is applied when the motion is filed, not after its delay, and y and z keep their
    // values.
    EXPECT_EQ(t().localScale(), eng::Vec3(0.1f, 2, 3));
    tweener.update(0.05f);  // still waiting
    EXPECT_EQ(t().localScale(), eng::Vec3(0.1f, 2, 3));
    runOut();
    EXPECT_FLOAT_EQ(t().localScale().x, 1.0f);
}

TEST_F(TweenUtilsTest, RockReturnsUprightTheShortWayForEitherSide) {
    for (float angle : {15.0f, -15.0f}) {
        t().setLocalRotation(40);
        TweenUtils::easeRockBounceIn(*target, tweener, angle, true);
        // The earlier 40 degrees are dropped at once, so both sides start upright.
        EXPECT_EQ(target->rotationZ(), 0);
        float furthest = 0;
        while (tweener.hasTween(target)) {
            tweener.update(0.002f);
            // A lean of -15 reads back as 345; folding it into -180 to 180 restores the sign and
            // shows a swing the long way round as a large angle.
            const float signedAngle = std::remainder(target->rotationZ(), 360.0f);
            if (std::fabs(signedAngle) > std::fabs(furthest)) furthest = signedAngle;
        }
        EXPECT_NEAR(furthest, angle, 0.01f) << angle;
        EXPECT_NEAR(std::remainder(target->rotationZ(), 360.0f), 0, 1e-4f) << angle;
        EXPECT_FLOAT_EQ(t().localScale().x, 1.0f);
    }
}

TEST_F(TweenUtilsTest, SlideInStartsAtTheWorldPointAndComesHome) {
    eng::GameObject* parent = world.createObject("Board");
    // The shifted parent makes local and world positions differ: home is (5, 6) locally but (105,
    // 6) in the world. The start point is checked in world space and the landing in local space.
    parent->transform().setLocalPosition({100, 0, 0});
    target->gameObject().setParent(parent, false);
    t().setLocalPosition({5, 6, 0});
    TweenUtils::easeSlideIn(*target, tweener, 0, 50);
    EXPECT_EQ(t().position(), eng::Vec3(0, 50, 0));
    runOut();
    EXPECT_EQ(t().localPosition(), eng::Vec3(5, 6, 0));
}

TEST_F(TweenUtilsTest, SlamInOvershootsBackTowardsTheStartThenLands) {
    t().setPosition({0, 100, 0});
    TweenUtils::easeSlamIn(*target, tweener, 0, 0);
    float lowest = 100, bounce = 0;
    while (tweener.hasTween(target)) {
        tweener.update(0.01f);
        const float y = t().position().y;
        lowest = std::fmin(lowest, y);
        // Heights count as bounce only once the target has touched down; otherwise the first fall
        // from 100 would be taken for the rebound.
        if (lowest < 1e-3f) bounce = std::fmax(bounce, y);
    }
    EXPECT_NEAR(lowest, 0, 1e-3f);
    EXPECT_NEAR(bounce, 15, 0.05f);  // 15% of the way back to the start
    EXPECT_EQ(t().position(), eng::Vec3(0, 0, 0));
}

TEST_F(TweenUtilsTest, SlideOutMovesToTheWorldDestination) {
    TweenUtils::easeSlideOut(*target, tweener, -20, 40, 0.2f);
    tweener.update(0.1f);
    // Half of the 0.2 s delay has passed, so the target hasn't moved yet.
    EXPECT_EQ(t().position(), eng::Vec3(0, 0, 0));
    runOut();
    EXPECT_EQ(t().position(), eng::Vec3(-20, 40, 0));
}

TEST_F(TweenUtilsTest, JiggleSwingsBothWaysAndEndsWhereItStarted) {
    t().setLocalRotation(5);
    TweenUtils::jiggleRotation(*target, tweener, 1.0f);
    float lowest = 0, highest = 0;
    while (tweener.hasTween(target)) {
        tweener.update(0.002f);
        // Measured from the 5 degrees it started at: a reading of 355 gives 350, which folds to
        // -10.
        const float offset = std::remainder(target->rotationZ() - 5, 360.0f);
        lowest = std::fmin(lowest, offset);
        highest = std::fmax(highest, offset);
    }
    EXPECT_NEAR(highest, 10, 0.05f);
    EXPECT_NEAR(lowest, -10, 0.05f);
    EXPECT_NEAR(target->rotationZ(), 5, 1e-3f);
}

}  // namespace
