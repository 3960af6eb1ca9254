/*
 * Checks a label's text handling and its alpha fades. The fixture steps the world in tenths of a
 * second, so a fade's progress can be worked out from the number of frames.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

class LabelTest : public ::testing::Test {
protected:
    LabelTest() { label = world.createUIObject("Title")->addComponent<eng::Label>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(0.1);
    }
    eng::World world;
    eng::Label* label = nullptr;
};

TEST_F(LabelTest, KeepsRawTextAndStripsForPlain) {
    label->setText("<b>Round</b> <color=#FF0000>2</color>");
    EXPECT_EQ(label->text(), "<b>Round</b> <color=#FF0000>2</color>");
    EXPECT_EQ(label->plainText(), "Round 2");
}

TEST_F(LabelTest, WarnsOnceForTagsShownAsText) {
    eng::LogCapture log;
    label->setText("<wave>hi</wave>");
    label->setText("<wave>hi</wave>");
    // Both calls set the same text, yet the warning may be logged only once.
    EXPECT_EQ(log.count("Label Title: unsupported tag <wave> shown as text"), 1);
}

TEST_F(LabelTest, FadeRunsOnUnscaledTimeWhilePaused) {
    world.setTimeScale(0);
    label->fadeAlpha(0, 0.5);
    frames(2);
    // Two frames are 0.2 of 0.5 seconds, so alpha is 1 - 0.4 = 0.6 even though scaled time stands
    // still.
    EXPECT_NEAR(label->alpha(), 0.6f, 1e-5);
    EXPECT_TRUE(label->fading());
    frames(3);
    EXPECT_FLOAT_EQ(label->alpha(), 0);
    frames(1);
    EXPECT_FALSE(label->fading());
}

TEST_F(LabelTest, NewFadeReplacesTheOldOneFromWhereItIs) {
    label->fadeAlpha(0, 1);
    frames(5);
    EXPECT_NEAR(label->alpha(), 0.5f, 1e-5);
    label->fadeAlpha(1, 0.5);
    // Ten frames in all would also finish the first fade, so a fade still running towards 0 would
    // show up here.
    frames(5);
    EXPECT_FLOAT_EQ(label->alpha(), 1);
}

TEST_F(LabelTest, ZeroSecondsOrInactiveSetsAlphaAtOnce) {
    label->fadeAlpha(0.25f, 0);
    EXPECT_FLOAT_EQ(label->alpha(), 0.25f);
    // An inactive object jumps straight to the target, whatever the duration.
    label->gameObject().setActive(false);
    label->fadeAlpha(0.75f, 2);
    EXPECT_FLOAT_EQ(label->alpha(), 0.75f);
    EXPECT_FALSE(label->fading());
}

}  // namespace
