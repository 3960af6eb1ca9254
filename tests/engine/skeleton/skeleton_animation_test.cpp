/*
 * Checks that the SkeletonAnimation component advances its AnimationState with the world's frames
 * and obeys the world's time scale. The test plays a half-second animation, steps the world and
 * notes the frame count at which the completion arrives.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

constexpr const char* kAnimationRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "animations": [{"name": "pop", "duration": 0.5}]
})";

TEST(SkeletonAnimation, CompletesAfterItsDurationOfScaledFrames) {
    eng::World world;
    auto data = eng::SkeletonData::fromJson(kAnimationRig, "rig");
    ASSERT_TRUE(data.data) << data.error;
    auto* anim = world.createObject("tile")->addComponent<eng::SkeletonAnimation>();
    anim->setSkeletonData(data.data);
    int completed = -1;
    anim->state().setAnimation(0, "pop", false);
    anim->state().onComplete.add(
        [&](eng::TrackEntry&) { completed = static_cast<int>(world.time().frameCount); });
    world.step(0.0);  // start
    for (int i = 0; i < 10; ++i)
        world.step(0.05);
    // 0.5 s / 0.05 s is ten frames, and the zero-length start frame counts as frame 1 without
    // moving the animation.
    EXPECT_EQ(completed, 11);  // ten frames of 0.05 s after the start frame

    // A frozen time scale holds the animation.
    completed = -1;
    anim->state().setAnimation(0, "pop", false);
    world.setTimeScale(0);
    // Twenty frames would be 1 s at normal speed, twice the duration, so a completion would show
    // if the scale were ignored.
    for (int i = 0; i < 20; ++i)
        world.step(0.05);
    EXPECT_EQ(completed, -1);
}

}  // namespace
