/*
 * Checks that a root canvas keeps its rect over the whole screen, while a canvas nested under an
 * enabled one keeps its own rect. The screen size is read from the world's draw list, and stepping
 * the world is what brings a rect up to date after a change. The tests therefore build a small
 * tree, alter the screen size or a transform, step once and compare the world rect. Sort order of
 * nested canvases is covered as well.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"

namespace {

using eng::Rect;

TEST(CanvasTest, RootCanvasCoversTheScreenAndFollowsItsSize) {
    eng::World world;
    auto* root = world.createObject("UI");  // a plain object becomes a rect
    root->addComponent<eng::Canvas>();
    ASSERT_NE(root->rectTransform(), nullptr);
    // No step has run yet, so adding the canvas must already fit the rect.
    EXPECT_EQ(root->rectTransform()->worldRect(), (Rect{0, 0, 1080, 1920}));

    world.drawList().screenSize = {1920, 1080};
    world.step(1.0 / 60);
    EXPECT_EQ(root->rectTransform()->worldRect(), (Rect{0, 0, 1920, 1080}));
}

TEST(CanvasTest, RootUnderAPlainParentStillCoversTheScreen) {
    eng::World world;
    auto* holder = world.createObject("Holder");
    holder->transform().setPosition({300, 200, 0});
    auto* ui = world.createUIObject("UI", holder);
    ui->addComponent<eng::Canvas>();
    // The holder's offset of (300, 200) must be cancelled out, or the rect would start away from
    // the origin.
    EXPECT_EQ(ui->rectTransform()->worldRect(), (Rect{0, 0, 1080, 1920}));
}

TEST(CanvasTest, NestedCanvasKeepsItsRectAndSharesTheSortOrderUnlessItOverrides) {
    eng::World world;
    auto* root = world.createUIObject("Root");
    root->addComponent<eng::Canvas>()->setSortOrder(3);
    auto* child = world.createUIObject("Child", root);
    auto* nested = child->addComponent<eng::Canvas>();
    nested->setSortOrder(7);

    EXPECT_FALSE(nested->isRootCanvas());
    // A nested canvas is not stretched to the screen; the child keeps the 100x100 it was created
    // with.
    EXPECT_EQ(child->rectTransform()->size(), (eng::Vec2{100, 100}));
    // The nested canvas's own 7 is stored but has no effect until overriding is switched on;
    // before that the root's 3 applies.
    EXPECT_EQ(nested->effectiveSortOrder(), 3);
    nested->setOverrideSorting(true);
    EXPECT_EQ(nested->effectiveSortOrder(), 7);
    // The lookup starts at the object itself, so the child finds its own canvas before the root's.
    EXPECT_EQ(eng::canvasOf(*child), nested);
    EXPECT_EQ(eng::canvasOf(*root), root->getComponent<eng::Canvas>());
}

// A root canvas re-fits only when something it depends on moved; each
// case changes one such thing between frames and the next frame must put
// the rect back over the screen.
struct RefitCase {
    const char* name;
    void (*change)(eng::GameObject& holder, eng::GameObject& ui, eng::Canvas& above);
};

class CanvasRefitTest : public ::testing::TestWithParam<RefitCase> {};

TEST_P(CanvasRefitTest, NextFrameCoversTheScreenAgain) {
    eng::World world;
    auto* top = world.createObject("Top");
    top->transform().setPosition({-20, 10, 0});
    auto* holder = world.createUIObject("Holder", top);
    auto* above = holder->addComponent<eng::Canvas>();
    // With this canvas off, the one on UI counts as a root although another canvas component sits
    // above it.
    above->setEnabled(false);
    holder->transform().setPosition({300, 200, 0});
    auto* ui = world.createUIObject("UI", holder);
    ui->addComponent<eng::Canvas>();
    // Two frames let the layout settle, so the fit seen at the end is a response to the change and
    // not left over from setup.
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    ASSERT_EQ(ui->rectTransform()->worldRect(), (Rect{0, 0, 1080, 1920}));

    GetParam().change(*holder, *ui, *above);
    above->setEnabled(false);  // cases that need a canvas above turn it back off
    world.step(1.0 / 60);
    EXPECT_EQ(ui->rectTransform()->worldRect(), (Rect{0, 0, 1080, 1920}));
    // Checked apart from the rect because OwnRectWritten also turns the element by 45 degrees,
    // which the fit has to undo.
    EXPECT_EQ(ui->transform().localRotation(), 0);
}

// The rows reach the canvas by different routes: through its parent, through an ancestor two
// levels up, through its own rect or pivot, through a new place in the tree, and through a canvas
// above going on and off. GrandparentMoved matters because neither UI nor its direct parent is
// written to.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasRefitTest,
    ::testing::Values(RefitCase{"ParentMoved",
                                [](eng::GameObject& h, eng::GameObject&, eng::Canvas&) {
                                    h.transform().setPosition({-40, 75, 0});
                                }},
                      RefitCase{"GrandparentMoved",
                                [](eng::GameObject& h, eng::GameObject&, eng::Canvas&) {
                                    h.parent()->transform().setPosition({7, -9, 0});
                                }},
                      RefitCase{"OwnRectWritten",
                                [](eng::GameObject&, eng::GameObject& ui, eng::Canvas&) {
                                    ui.rectTransform()->setAnchoredPosition({12, 34});
                                    ui.transform().setLocalRotation(45);
                                }},
                      RefitCase{"PivotChanged",
                                [](eng::GameObject&, eng::GameObject& ui, eng::Canvas&) {
                                    ui.rectTransform()->setPivot({0, 1});
                                }},
                      RefitCase{"ReparentedToTheTop",
                                [](eng::GameObject&, eng::GameObject& ui, eng::Canvas&) {
                                    ui.setParent(nullptr, true);
                                }},
                      RefitCase{"NestedThenRootAgain",
                                [](eng::GameObject& h, eng::GameObject& ui, eng::Canvas& above) {
                                    // Under an enabled canvas it is left alone (moved with
                                    // its parent); once that canvas is off it fits again.
                                    above.setEnabled(true);
                                    h.transform().setPosition({500, 500, 0});
                                    // Runs a frame while the canvas above is on, so UI really
                                    // spends one as a nested canvas. The test body then turns the
                                    // upper one off and steps again.
                                    ui.world().step(1.0 / 60);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasTest, ScreenResizeAfterQuietFramesIsFollowed) {
    eng::World world;
    auto* root = world.createUIObject("UI");
    root->addComponent<eng::Canvas>();
    // Several frames without any change come first, so a canvas that skips its fitting when
    // nothing moved must still notice the new size.
    for (int i = 0; i < 3; ++i)
        world.step(1.0 / 60);
    world.drawList().screenSize = {800, 600};
    world.step(1.0 / 60);
    EXPECT_EQ(root->rectTransform()->worldRect(), (Rect{0, 0, 800, 600}));
    // Going back to the starting size must count as a change too, as the last fitted size is now
    // 800x600.
    world.drawList().screenSize = {1080, 1920};
    world.step(1.0 / 60);
    EXPECT_EQ(root->rectTransform()->worldRect(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
