/*
 * Checks that a slider keeps its value in range, raises changes and follows the pointer. A table
 * covers the clamping, and the other tests use a slider 400 wide that starts at x 100 and has a
 * range of 0 to 100. Its listener records the changes, so a test can check both the value and how
 * often it was reported.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_fixture.h"

namespace {

struct ClampCase {
    const char* name;
    float min, max;
    bool whole;
    float input, expected;
};

class SliderClampTest : public uitest::UiFixture,
                        public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInRange) {
    const ClampCase& c = GetParam();
    auto* s = box("S", canvas, {0, 0, 100, 10})->addComponent<eng::Slider>();
    s->setRange(c.min, c.max);
    s->setWholeNumbers(c.whole);
    // Set last, so that the range and the rounding are already in force.
    s->setValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

// SwappedRange gives its ends in reverse and still clamps 20 to 10. NotANumber falls back to the
// minimum; it compares false with every number, so plain less-than and greater-than checks would
// let it through.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest,
                         ::testing::Values(ClampCase{"Inside", 0, 10, false, 2.5f, 2.5f},
                                           ClampCase{"Below", 0, 10, false, -3, 0},
                                           ClampCase{"Above", 0, 10, false, 11, 10},
                                           ClampCase{"WholeRounds", 0, 10, true, 2.6f, 3},
                                           ClampCase{"SwappedRange", 10, 0, false, 20, 10},
                                           ClampCase{"NotANumber", 2, 4, false, std::nanf(""), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderTest : public uitest::UiFixture {
protected:
    SliderTest() {
        image("Track", canvas, {100, 100, 400, 40});
        slider = world.findPath("Canvas/Track")->addComponent<eng::Slider>();
        slider->setRange(0, 100);
        // Added after the range is set, so set-up leaves nothing in the list.
        slider->onValueChanged.add([this](float v) { changes.push_back(v); });
        frame();
    }
    eng::Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, RaisesOnlyOnChangeAndRespectsNotify) {
    slider->setValue(40);
    slider->setValue(40);
    // The false argument keeps the listener quiet but still stores the value.
    slider->setValue(60, false);
    EXPECT_EQ(changes, (std::vector<float>{40}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromPointerX) {
    // The value comes from x alone: (200 - 100) / 400 = 0.25 of the range, so 25; x 400 gives 75.
    down({200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 25);
    moveTo({400, 125});
    EXPECT_FLOAT_EQ(slider->value(), 75);
    moveTo({900, 125});  // past the end, still dragging
    EXPECT_FLOAT_EQ(slider->value(), 100);
    up({900, 125});
    EXPECT_EQ(changes, (std::vector<float>{25, 75, 100}));
}

TEST_F(SliderTest, LockedSliderIgnoresThePointer) {
    // The lock sits on a group on the slider's own object, not on the slider itself.
    slider->gameObject().addComponent<eng::CanvasGroup>()->setInteractable(false);
    down({200, 120});
    moveTo({400, 120});
    up({400, 120});
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, FillImageFollowsTheValue) {
    auto* fill = image("Fill", &slider->gameObject(), {0, 0, 400, 40});
    slider->setFillImage(fill);
    slider->setValue(30);
    // The test never sets the image type; handing the image to the slider is enough.
    EXPECT_EQ(fill->type(), eng::Image::Type::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
}

}  // namespace
