/*
 * Checks how placements combine down a hierarchy, first for plain transforms and then for rect
 * transforms. The tests set local values or anchors on small parent and child trees and compare
 * the resulting world placement with numbers worked out by hand. Reparenting, sibling order and
 * path lookup are covered too, because they change the tree that those placements are computed
 * through.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

constexpr float kEps = 1e-4f;

// Compares each component with a tolerance, as rotation brings in rounding error.
void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(Transform, WorldPlacementComposesThroughParents) {
    eng::World w;
    auto* p = w.createObject("p");
    auto* c = w.createObject("c", p);
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalRotation(90);
    p->transform().setLocalScale({2, 2, 1});
    c->transform().setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and shifts by (10, 0) to (10, 2).
    expectNear(c->transform().position(), {10, 2, 0});
    c->transform().setLocalRotation(300);
    EXPECT_NEAR(c->transform().rotation(), 30, kEps);  // 390 wraps into 0..360
    expectNear(c->transform().inverseTransformPoint(c->transform().position()), {0, 0, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPlacement) {
    eng::World w;
    auto* a = w.createObject("a");
    auto* b = w.createObject("b");
    a->transform().setLocalPosition({5, 5, 0});
    b->transform().setLocalPosition({1, 2, 0});
    b->setParent(a, true);
    expectNear(b->transform().position(), {1, 2, 0});
    // Keeping the world placement means the local one is recomputed: (1, 2) - (5, 5) = (-4, -3).
    // With false, as for c below, the local value stays and the world one becomes (6, 7).
    expectNear(b->transform().localPosition(), {-4, -3, 0});
    auto* c = w.createObject("c");
    c->transform().setLocalPosition({1, 2, 0});
    c->setParent(a, false);
    expectNear(c->transform().position(), {6, 7, 0});
}

TEST(Transform, SiblingOrderAndPaths) {
    eng::World w;
    auto* root = w.createObject("root");
    auto* x = w.createObject("x", root);
    auto* y = w.createObject("y", root);
    auto* z = w.createObject("z", y);
    EXPECT_EQ(x->transform().siblingIndex(), 0);
    x->transform().setAsLastSibling();
    // Moving x to the end leaves y at index 0 and x at index 1.
    EXPECT_EQ(root->transform().child(1), &x->transform());
    EXPECT_EQ(root->findChild("y/z"), z);
    EXPECT_EQ(root->findChild("y/q"), nullptr);
    // No cycles: a parent cannot move under its own child.
    root->setParent(z);
    // The refused call leaves the tree as it was, with root still at the top.
    EXPECT_EQ(root->parent(), nullptr);
}

// One row of the anchor table: the inputs set on the element and the world rect they must give.
// The size delta is added to the span between the anchors, so it is the plain size when both
// anchors coincide.
struct AnchorCase {
    eng::Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    eng::Rect expectedWorld;
};

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectAnchors, WorldRectFollowsAnchorsPivotAndOffsets) {
    const auto& c = GetParam();
    eng::World w;
    auto* root = w.createUIObject("root");
    root->rectTransform()->setFixedRootSize({1000, 2000});
    // With the pivot at its lower-left corner the root covers 0..1000 by 0..2000, so expected
    // values read directly as positions inside the root.
    root->rectTransform()->setPivot({0, 0});
    auto* el = w.createUIObject("el", root);
    auto* rt = el->rectTransform();
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchored);
    eng::Rect r = rt->worldRect();
    EXPECT_NEAR(r.x, c.expectedWorld.x, kEps);
    EXPECT_NEAR(r.y, c.expectedWorld.y, kEps);
    EXPECT_NEAR(r.width, c.expectedWorld.width, kEps);
    EXPECT_NEAR(r.height, c.expectedWorld.height, kEps);
}

// In the first row the anchor point is (500, 1000), and half the size taken off gives (450, 975).
// In the third the top edge sits at 2000 - 30 = 1970, and a height of 100 puts y at 1870.
INSTANTIATE_TEST_SUITE_P(
    Table, RectAnchors,
    ::testing::Values(
        // centred fixed size
        AnchorCase{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {450, 975, 100, 50}},
        // stretch to fill with a 10-unit margin
        AnchorCase{{0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {10, 10, 980, 1980}},
        // top-left corner, pivot top-left, moved down
        AnchorCase{{0, 1}, {0, 1}, {0, 1}, {200, 100}, {0, -30}, {0, 1870, 200, 100}},
        // bottom stretch band
        AnchorCase{{0, 0}, {1, 0}, {.5f, 0}, {0, 300}, {0, 0}, {0, 0, 1000, 300}}));

TEST(RectTransform, LocalPositionSetterMovesAnchoredPosition) {
    eng::World w;
    auto* root = w.createUIObject("root");
    root->rectTransform()->setFixedRootSize({100, 100});
    auto* el = w.createUIObject("el", root);
    el->rectTransform()->setAnchors({0, 0}, {0, 0});
    el->transform().setLocalPosition({-40, -40, 0});  // root pivot is centred
    // The root spans -50..50, so the element's anchor lies at (-50, -50) and local -40 is 10 away
    // from it.
    EXPECT_NEAR(el->rectTransform()->anchoredPosition().x, 10, kEps);
    EXPECT_NEAR(el->rectTransform()->anchoredPosition().y, 10, kEps);
}

}  // namespace
