/*
 * Clicks UI objects by path or by point in a small canvas, then checks what the button counted,
 * how many frames passed and what was logged. The ClickPathTest constructor lays out one button in
 * one panel, and tests change that scene as they need before clicking. Refusals share one
 * parameterised test, which takes its setup function and expected warning from a table.
 */
#include "engine/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fixture.h"

namespace {

using uitest::UiFixture;

class ClickPathTest : public UiFixture {
protected:
    ClickPathTest() {
        panel = box("Panel", canvas, {100, 100, 600, 600});
        // Nested offsets add up: the button spans x 150 to 350 and y 150 to 250, so its centre is
        // (250, 200).
        button("Button", panel, {50, 50, 200, 100});
        frame();
    }
    eng::GameObject* panel = nullptr;
    eng::LogCapture log;
};

TEST_F(ClickPathTest, ClicksTheCentreInTwoFrames) {
    auto before = world.time().frameCount;
    EXPECT_TRUE(eng::clickPath(world, "Canvas/Panel/Button"));
    EXPECT_EQ(clicks["Button"], 1);
    EXPECT_EQ(world.time().frameCount, before + 2);
}

// The label is a child of the button, so a hit on it counts for the button. The overlay in
// coverScreen is only a sibling of the panel and blocks the click.
TEST_F(ClickPathTest, ChildOnTopOfTheTargetStillCounts) {
    auto* label =
        world.createUIObject("Label", panel->findChild("Button"))->addComponent<eng::Label>();
    label->setText("Play");
    EXPECT_TRUE(eng::clickPath(world, "Canvas/Panel/Button"));
    EXPECT_EQ(clicks["Button"], 1);
}

struct RefusalCase {
    const char* name;
    const char* path;
    void (*setup)(eng::World&);
    const char* warning;
};

class ClickPathRefusalTest : public ClickPathTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ClickPathRefusalTest, RefusesWithAWarningAndStepsNothing) {
    const RefusalCase& c = GetParam();
    if (c.setup) c.setup(world);
    auto before = world.time().frameCount;
    EXPECT_FALSE(eng::clickPath(world, c.path));
    EXPECT_TRUE(log.contains(c.warning)) << c.warning;
    EXPECT_EQ(world.time().frameCount, before);
    EXPECT_EQ(clicks["Button"], 0);
}

void hidePanel(eng::World& w) {
    w.findPath("Canvas/Panel")->setActive(false);
}

void coverScreen(eng::World& w) {
    auto* overlay = w.createUIObject("Overlay", w.findPath("Canvas"));
    // Anchors at opposite corners with a zero size delta stretch the overlay over the whole
    // canvas.
    overlay->rectTransform()->setAnchors({0, 0}, {1, 1});
    overlay->rectTransform()->setSizeDelta({0, 0});
    overlay->addComponent<eng::Image>();
}

// The panel's centre, 100 + 300 = 400 on both axes, lies outside the button, so NothingToHit has
// no target there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ClickPathRefusalTest,
    ::testing::Values(RefusalCase{"Missing", "Canvas/Panel/Nope", nullptr,
                                  "clickPath Canvas/Panel/Nope: no such object"},
                      RefusalCase{"Inactive", "Canvas/Panel/Button", hidePanel,
                                  "clickPath Canvas/Panel/Button: object is inactive"},
                      RefusalCase{
                          "Covered", "Canvas/Panel/Button", coverScreen,
                          "clickPath Canvas/Panel/Button: covered by Overlay at (250, 200)"},
                      RefusalCase{"NothingToHit", "Canvas/Panel", nullptr,
                                  "clickPath Canvas/Panel: nothing to hit at (400, 400)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClickPathTest, NeedsAnEventSystem) {
    events->gameObject().setActive(false);
    EXPECT_FALSE(eng::clickPath(world, "Canvas/Panel/Button"));
    EXPECT_TRUE(log.contains("clickPath Canvas/Panel/Button: no event system in the world"));
}

TEST_F(ClickPathTest, ClickAtHitsWhateverIsThere) {
    eng::clickAt(world, {250, 200});
    // This point lies outside the panel, which starts at 100, so the count stays at one.
    eng::clickAt(world, {10, 10});
    EXPECT_EQ(clicks["Button"], 1);
}

}  // namespace
