// The bounce grows an object from its starting size to 1 + the extra scale
// in pulseTime seconds and back in as long again; a template without a
// pulse time keeps the object's size rather than writing NaN into it.
#include "app/ui/widgets/BounceScale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using app::BounceScale;

constexpr double kBounceFrame = 0.0625;

struct BouncePulseCase {
    const char* name;
    float pulseTime;
    float extra;
    double at;       // seconds of game time
    float expected;  // times the starting scale
};

class BounceScaleTest : public ::testing::TestWithParam<BouncePulseCase> {};

TEST_P(BounceScaleTest, ScaleAtTime) {
    const BouncePulseCase& c = GetParam();
    eng::World world;
    eng::GameObject* go = world.createObject("Badge");
    go->setActive(false);
    go->transform().setLocalScale({2, 2, 1});
    BounceScale* bounce = go->addComponent<BounceScale>();
    bounce->pulseTime = c.pulseTime;
    bounce->pulseAdditionalScale = c.extra;
    go->setActive(true);
    const int n = static_cast<int>(c.at / kBounceFrame + 0.5);
    for (int i = 0; i < n; ++i)
        world.step(kBounceFrame);
    EXPECT_NEAR(go->transform().localScale().x, 2 * c.expected, 1e-5);
    EXPECT_NEAR(go->transform().localScale().y, 2 * c.expected, 1e-5);
    EXPECT_FLOAT_EQ(go->transform().localScale().z, c.expected) << "z scales too";
}

INSTANTIATE_TEST_SUITE_P(
    Pulses, BounceScaleTest,
    ::testing::Values(BouncePulseCase{"top_after_pulse_time", 0.5f, 0.1f, 0.5, 1.1f},
                      BouncePulseCase{"back_after_twice", 0.5f, 0.1f, 1.0, 1.0f},
                      BouncePulseCase{"half_way_up", 0.5f, 0.1f, 0.25, 1.05f},
                      BouncePulseCase{"second_top", 0.5f, 0.1f, 1.5, 1.1f},
                      BouncePulseCase{"bigger_extra", 1.0f, 0.5f, 1.0, 1.5f}),
    [](const auto& info) { return info.param.name; });

TEST(BounceScaleFault, NoPulseTimeKeepsTheScaleAndSaysSoOnce) {
    eng::LogCapture log;
    eng::World world;
    eng::GameObject* go = world.createObject("Badge");
    BounceScale* bounce = go->addComponent<BounceScale>();
    bounce->pulseTime = 0;
    for (int i = 0; i < 10; ++i)
        world.step(kBounceFrame);
    EXPECT_TRUE(std::isfinite(go->transform().localScale().x));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    int warnings = 0;
    for (const eng::LogLine& line : log.lines())
        if (line.text.find("[BounceScale]") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
