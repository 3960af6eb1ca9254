/*
 * Checks that toggles in a group switch each other off, and when all of them may be off. The
 * fixture lines up three toggles side by side, and most checks read their states as one string.
 */
#include "engine/ui/toggle_group.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"

namespace {

class ToggleGroupTest : public uitest::UiFixture {
protected:
    // Runs no frame, because a strict group turns a toggle on in the first one and a test may want
    // to change the group before that.
    ToggleGroupTest() {
        group = canvas->addComponent<eng::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* t = image("T" + std::to_string(i), canvas, {i * 100.0f, 0, 100, 100})
                          ->gameObject()
                          .addComponent<eng::Toggle>();
            t->setGroup(group);
            toggles.push_back(t);
        }
    }
    // One digit per toggle in creation order, so "010" means that only T1 is on.
    std::string state() const {
        std::string s;
        for (auto* t : toggles)
            s += t->isOn() ? '1' : '0';
        return s;
    }
    eng::ToggleGroup* group = nullptr;
    std::vector<eng::Toggle*> toggles;
};

TEST_F(ToggleGroupTest, StrictGroupTurnsTheFirstOnAndKeepsOneOn) {
    frame();
    EXPECT_EQ(state(), "100");
    click({150, 50});
    EXPECT_EQ(state(), "010");
    click({150, 50});  // the one on cannot be switched off
    EXPECT_EQ(state(), "010");
    // Code is held to the same rule as a click.
    toggles[1]->setIsOn(false);
    EXPECT_EQ(state(), "010");
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsAllBeOff) {
    group->setAllowSwitchOff(true);
    frame();
    EXPECT_EQ(state(), "000");
    click({250, 50});
    click({50, 50});
    EXPECT_EQ(state(), "100");
    click({50, 50});
    EXPECT_EQ(state(), "000");
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ToggleGroupTest, SwitchingRaisesOffThenOnAndDestroyedTogglesLeave) {
    // Lets the group turn T0 on before the listeners exist, so that change is not recorded.
    frame();
    std::vector<std::string> events;
    for (auto* t : toggles)
        t->onValueChanged.add(
            [&events, t](bool on) { events.push_back(t->gameObject().name() + (on ? "+" : "-")); });
    toggles[2]->setIsOn(true);
    // The toggle being switched on reports first, then the one it replaces.
    EXPECT_EQ(events, (std::vector<std::string>{"T2+", "T0-"}));
    world.destroy(&toggles[2]->gameObject());
    frame();
    EXPECT_EQ(group->toggles().size(), 2u);
    // The destroyed toggle was the one on; after this frame no other has taken its place.
    EXPECT_FALSE(group->anyTogglesOn());
}

}  // namespace
