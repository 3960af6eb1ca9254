// The screen pulse: fades in to half opacity and out again, restarts from
// transparent, stops transparent, takes new durations from the next fade.
#include "app/match/ScreenPulse.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {

// Holds a world with one pulse driving one image, whose alpha shows how far the fade has come.
class ScreenPulseTest : public ::testing::Test {
protected:
    ScreenPulseTest() {
        eng::GameObject* object = world.createUIObject("Pulse");
        image = object->addComponent<eng::Image>();
        pulse = object->addComponent<app::ScreenPulse>();
        pulse->addImage(image);
    }
    // Steps the world at 60 frames a second. The small margin keeps rounding in the summed time
    // from adding a frame, so half a second is 30 steps.
    void frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60)
            world.step(1.0 / 60);
    }
    eng::World world;
    eng::Image* image = nullptr;
    app::ScreenPulse* pulse = nullptr;
};

// Fading in takes 1 s, so 0.5 s reaches half of the 0.5 peak.
TEST_F(ScreenPulseTest, FadesToHalfAndBackOverItsDurations) {
    pulse->StartPulse();
    frames(0.5f);
    EXPECT_NEAR(image->alpha(), 0.25f, 0.02f);
    frames(0.5f);
    EXPECT_NEAR(image->alpha(), 0.5f, 0.02f);
    frames(0.75f);
    EXPECT_NEAR(image->alpha(), 0.25f, 0.02f) << "half way out of a 1.5 s fade";
}

TEST_F(ScreenPulseTest, ASecondStartRestartsAndOneStopLeavesItClear) {
    pulse->StartPulse();
    frames(0.5f);
    pulse->StartPulse();
    // One frame into a new one-second fade gives about 0.008; the old fade carried on would be
    // above 0.25.
    frames(1.0f / 60);
    EXPECT_LT(image->alpha(), 0.02f);
    pulse->StopPulse();
    frames(1);
    EXPECT_FALSE(pulse->pulsing());
    EXPECT_EQ(image->alpha(), 0);
}

TEST_F(ScreenPulseTest, ANewFadeSpeedWaitsForTheNextFadeAndColourKeepsAlpha) {
    pulse->StartPulse();
    frames(0.5f);
    pulse->setFadeInSpeed(0.1f);
    frames(0.25f);
    EXPECT_NEAR(image->alpha(), 0.375f, 0.02f) << "the running fade keeps its second";
    // The colour passed in has alpha 1, which must not replace the alpha of the running fade.
    pulse->ChangeColor({0.9647059f, 0.0627451f, 0.28627452f, 1});
    EXPECT_NEAR(image->alpha(), 0.375f, 0.02f);
    EXPECT_FLOAT_EQ(image->color().r, 0.9647059f);
}

TEST_F(ScreenPulseTest, ASecondPulseIsRefused) {
    // The capture has to exist before the component, whose creation writes the message.
    eng::LogCapture log;
    auto* second = world.createObject("Second")->addComponent<app::ScreenPulse>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of ScreenPulse when an instance already exists!"));
    EXPECT_EQ(app::ScreenPulse::Instance(), pulse);
    (void)second;
}

}  // namespace
