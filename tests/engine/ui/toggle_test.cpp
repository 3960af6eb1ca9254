/*
 * Checks that a single toggle flips on a click, keeps its checkmark in step and reports changes.
 * The checkmark is a child covering the middle of the toggle, so a test chooses by position which
 * of the two it hits.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_fixture.h"

namespace {

class ToggleTest : public uitest::UiFixture {
protected:
    ToggleTest() {
        toggle =
            image("Toggle", canvas, {0, 0, 100, 100})->gameObject().addComponent<eng::Toggle>();
        toggle->onValueChanged.add([this](bool on) { changes.push_back(on); });
        check = image("Check", &toggle->gameObject(), {25, 25, 50, 50});
        toggle->setCheckmark(check);
        frame();
    }
    eng::Toggle* toggle = nullptr;
    eng::Image* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
    EXPECT_FALSE(check->enabled());
    click({50, 50});  // on the checkmark, routed up to the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // Outside the checkmark's 25 to 75 square, so this press lands on the toggle itself.
    click({10, 10});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SetWithoutNotifyIsSilentAndLockedToggleIgnoresClicks) {
    // The false argument changes the state without raising the event, so the list stays empty.
    toggle->setIsOn(true, false);
    EXPECT_TRUE(toggle->isOn());
    toggle->setInteractable(false);
    click({10, 10});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
