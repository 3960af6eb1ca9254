// The switch built from a template as a screen places it: the look follows
// the toggle, the knob slides to its end in 0.15 s, and a second flip while
// the knob is on its way slides it back from where it is.
#include "app/ui/widgets/SwitchBehaviour.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/widgets/Widgets.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"

namespace {

using app::SwitchBehaviour;

// Drives a switch through toggle flips and counted frames, then reads its sprites and the knob's
// anchors. Each test calls build(), which fills the fixture's pointers, and then run(), which
// advances the world in fixed steps. A setIsOn() call changes the sprites at once and starts the
// slide, whose progress then depends on the frames run. With 0.01 s frames a 0.15 s slide takes
// fifteen of them, so part-way positions can be worked out exactly.
constexpr double kSwitchFrame = 0.01;

class SwitchBehaviourTest : public ::testing::Test {
protected:
    void build(bool isOn, bool withToggle = true) {
        eng::registerEngineComponents();
        app::registerWidgetComponents();
        nlohmann::json root = nlohmann::json::parse(R"({
          "name": "MusicSwitch",
          "rect": {"sizeDelta": [160, 80]},
          "components": [
            {"type": "Image", "sprite": "widgets/switch_frame_on"},
            {"type": "Toggle"},
            {"type": "SwitchBehaviour", "background": ".", "sliderGraphic": "Knob"}
          ],
          "children": [
            {"name": "Knob", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                      "sizeDelta": [80, 80]},
             "components": [{"type": "Image"}]}
          ]
        })");
        root["components"][1]["isOn"] = isOn;
        // Index 1 is the Toggle entry, so isOn has to be set before the erase; afterwards index 1
        // is the SwitchBehaviour entry.
        if (!withToggle) root["components"].erase(1);
        auto tmpl = eng::Template::fromJson("MusicSwitch", root);
        ASSERT_TRUE(tmpl);
        eng::GameObject* go = eng::instantiate(world, *tmpl);
        ASSERT_TRUE(go);
        behaviour = go->getComponent<SwitchBehaviour>();
        ASSERT_TRUE(behaviour);
        toggle = go->getComponent<eng::Toggle>();
        frame = go->getComponent<eng::Image>();
        knob = go->transform().child(0)->asRect();
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient a hair below an integer
        // doesn't lose one: 0.07 / 0.01 + 0.5 is about 7.5 and gives 7 frames.
        const int n = static_cast<int>(seconds / kSwitchFrame + 0.5);
        for (int i = 0; i < n; ++i)
            world.step(kSwitchFrame);
    }
    // The knob moves by its anchors, so x is a fraction of the parent's width: 0.08 near the left
    // end, 0.92 near the right.
    float knobX() const { return knob->anchorMin().x; }
    const std::string& knobSprite() const {
        return knob->gameObject().getComponent<eng::Image>()->sprite();
    }

    eng::World world;
    SwitchBehaviour* behaviour = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::Image* frame = nullptr;
    eng::RectTransform* knob = nullptr;
};

struct SwitchLookCase {
    bool isOn;
    const char* frameSprite;
    const char* knobSprite;
    float knobEnd;
};

class SwitchLookTest : public SwitchBehaviourTest,
                       public ::testing::WithParamInterface<SwitchLookCase> {};

TEST_P(SwitchLookTest, TheFirstFrameShowsTheToggleStateAndTheKnobReachesItsEnd) {
    const SwitchLookCase& c = GetParam();
    build(c.isOn);
    run(kSwitchFrame);
    EXPECT_EQ(frame->sprite(), c.frameSprite);
    EXPECT_EQ(knobSprite(), c.knobSprite);
    EXPECT_TRUE(behaviour->sliding());
    run(SwitchBehaviour::kSlideSeconds + 2 * kSwitchFrame);
    EXPECT_FALSE(behaviour->sliding());
    EXPECT_FLOAT_EQ(knobX(), c.knobEnd);
    EXPECT_FLOAT_EQ(knob->anchorMax().x, c.knobEnd);
    EXPECT_FLOAT_EQ(knob->anchorMin().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(States, SwitchLookTest,
                         ::testing::Values(SwitchLookCase{true, "widgets/switch_frame_on",
                                                          "widgets/switch_knob_on", 0.92f},
                                           SwitchLookCase{false, "widgets/switch_frame_off",
                                                          "widgets/switch_knob_off", 0.08f}));

TEST_F(SwitchBehaviourTest, AClickFlipsTheLookAndSlidesLinearlyIn015Seconds) {
    build(true);
    run(0.3);
    ASSERT_FLOAT_EQ(knobX(), 0.92f);
    toggle->setIsOn(false);
    EXPECT_EQ(frame->sprite(), "widgets/switch_frame_off");
    EXPECT_EQ(knobSprite(), "widgets/switch_knob_off");
    // The slide counts the frame it was started in, then each frame after.
    run(0.07);
    // Seven frames run plus the frame of the flip make 0.08 s: 0.92 - 0.84 * 0.08 / 0.15 = 0.472.
    EXPECT_NEAR(knobX(), 0.92f + (0.08f - 0.92f) * (0.08f / 0.15f), 1e-4);
    run(0.1);
    EXPECT_FLOAT_EQ(knobX(), 0.08f);
}

TEST_F(SwitchBehaviourTest, ASecondFlipWithin015SecondsSlidesBackFromWhereTheKnobIs) {
    build(true);
    run(0.3);
    toggle->setIsOn(false);
    run(0.05);
    const float mid = knobX();
    // The knob must be strictly between the ends, or the slide back would not start part-way. Six
    // frames' worth puts it at 0.92 - 0.84 * 0.4 = 0.584.
    ASSERT_GT(mid, 0.08f);
    ASSERT_LT(mid, 0.92f);
    toggle->setIsOn(true);
    // Were the first slide left running, two routines would pull the knob towards opposite ends.
    EXPECT_EQ(world.routineCount(), 1u) << "the first slide was stopped";
    EXPECT_EQ(frame->sprite(), "widgets/switch_frame_on");
    run(0.05);  // with the flip's own frame: 0.06 of 0.15 s
    // From 0.584 this gives 0.584 + 0.336 * 0.4 = 0.7184: the slide back takes the full 0.15 s
    // although its way is shorter.
    EXPECT_NEAR(knobX(), mid + (0.92f - mid) * 0.4f, 1e-4);
    run(0.1);
    EXPECT_FLOAT_EQ(knobX(), 0.92f);
}

TEST_F(SwitchBehaviourTest, ASwitchHiddenMidSlideShowsItsKnobAtTheEndWhenShownAgain) {
    build(true);
    run(0.3);
    toggle->setIsOn(false);
    run(0.05);
    behaviour->gameObject().setActive(false);  // the page is left mid-slide
    run(0.3);
    behaviour->gameObject().setActive(true);
    // Read with no frame run since the reactivation, so the knob has to be put at its end as part
    // of being shown again, not by a resumed slide.
    EXPECT_FLOAT_EQ(knobX(), 0.08f);
    EXPECT_FLOAT_EQ(knob->anchorMax().x, 0.08f);
    toggle->setIsOn(true);
    run(0.2);
    EXPECT_FLOAT_EQ(knobX(), 0.92f) << "and still slides afterwards";
}

TEST_F(SwitchBehaviourTest, WithoutAToggleTheSwitchShowsOnAndSaysWhy) {
    eng::LogCapture log;
    // The false given for isOn goes away with the erased Toggle entry, so the on look checked
    // below is the switch's own default.
    build(false, false);
    run(0.3);
    EXPECT_EQ(frame->sprite(), "widgets/switch_frame_on");
    EXPECT_FLOAT_EQ(knobX(), 0.92f);
    EXPECT_TRUE(log.containsPart("has no Toggle"));
}

}  // namespace
