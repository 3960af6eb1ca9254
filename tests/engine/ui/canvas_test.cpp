#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

using eng::Rect;

TEST(CanvasTest, RootCanvasCoversTheScreenAndFollowsItsSize) {
    eng::World world;
    auto* root = world.createObject("UI");  // a plain object becomes a rect
    root->addComponent<eng::Canvas>();
    ASSERT_NE(root->rectTransform(), nullptr);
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
    EXPECT_EQ(child->rectTransform()->size(), (eng::Vec2{100, 100}));
    EXPECT_EQ(nested->effectiveSortOrder(), 3);
    nested->setOverrideSorting(true);
    EXPECT_EQ(nested->effectiveSortOrder(), 7);
    EXPECT_EQ(eng::canvasOf(*child), nested);
    EXPECT_EQ(eng::canvasOf(*root), root->getComponent<eng::Canvas>());
}

}  // namespace
