#include "app/ui/hub/HubShake.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::HubShake;

// The time runs down by frame time times the damping: 0.125 s at damping
// 0.5 shakes for 0.25 s of frames, then lands exactly home.
TEST(HubShake, RunsItsDampedTimeAndEndsAtHome) {
    HubShake shake;
    const eng::Vec3 home{12, -4, 0};
    shake.start(home, 0.125f, 10, 0.5f);
    const float dt = 0.0625f;
    int shaken = 0;
    std::optional<eng::Vec3> at;
    while ((at = shake.step(dt, {1, 0, 0})) && shake.active()) {
        EXPECT_FLOAT_EQ(at->x, home.x + 10);
        ASSERT_LT(++shaken, 100);
    }
    EXPECT_EQ(shaken, 4);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, home.x);
    EXPECT_EQ(at->y, home.y);
    EXPECT_FALSE(shake.step(dt, {1, 0, 0}));

    // The sign's own shake: 0.15 s at 0.5 lasts 0.3 s, to within a frame.
    shake.start(home, 0.15f, 10, 0.5f);
    shaken = 0;
    while (shake.step(0.01f, {0, 0, 1}) && shake.active())
        ASSERT_LT(++shaken, 1000);
    EXPECT_NEAR(shaken * 0.01f, 0.3f, 0.0101f);
}

// A second shake while the first runs used to take the shaken spot as home,
// leaving the sign off its place for good.
TEST(HubShake, ASecondShakeKeepsTheFirstHome) {
    HubShake shake;
    shake.start({0, 0, 0}, 0.15f, 10, 0.5f);
    const std::optional<eng::Vec3> off = shake.step(0.05f, {0, 1, 0});
    ASSERT_TRUE(off);
    shake.start(*off, 0.15f, 10, 0.5f);
    std::optional<eng::Vec3> last;
    for (int i = 0; i < 20 && shake.active(); ++i)
        last = shake.step(0.05f, {0, 1, 0});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->y, 0);
}

}  // namespace
