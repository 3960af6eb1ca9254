/*
 * Checks how a scroll view maps a normalized position, a drag and the mouse wheel to the position
 * of its content. The content hangs from its lower-left corner, so scrolling right or up moves it
 * by negative amounts. The fixture collects change events, which the drag test and the test with
 * small content use to check when the view reports movement.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_fixture.h"

namespace {

using eng::Vec2;

// A 400x400 view at (100, 100) over 800x1200 content: 400 hidden across, 800 up.
class ScrollRectTest : public uitest::UiFixture {
protected:
    ScrollRectTest() {
        view = image("View", canvas, {100, 100, 400, 400})
                   ->gameObject()
                   .addComponent<eng::ScrollRect>();
        content = box("Content", &view->gameObject(), {0, 0, 800, 1200});
        view->setContent(content);
        view->onValueChanged.add([this](Vec2 p) { changes.push_back(p); });
        frame();
    }
    Vec2 contentPos() const { return content->rectTransform()->anchoredPosition(); }
    // Moves the pointer and scrolls in the same frame, so the wheel acts at the given point.
    void wheel(Vec2 at, float delta) {
        world.input().beginFrame();
        world.input().pointerMove(at);
        world.input().scroll(delta);
        world.step(kFrame);
    }
    eng::ScrollRect* view = nullptr;
    eng::GameObject* content = nullptr;
    std::vector<Vec2> changes;
};

struct PositionCase {
    const char* name;
    // The value passed in, the value read back after clamping, and the content position: minus the
    // hidden size times the normalized value, such as -0.25 * 400 = -100 and -0.5 * 800 = -400.
    Vec2 set, reads, contentAt;
};

class ScrollRectPositionTest : public ScrollRectTest,
                               public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScrollRectPositionTest, NormalizedPositionMovesTheContent) {
    const PositionCase& c = GetParam();
    view->setNormalizedPosition(c.set);
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, c.reads.x);
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, c.reads.y);
    EXPECT_FLOAT_EQ(contentPos().x, c.contentAt.x);
    EXPECT_FLOAT_EQ(contentPos().y, c.contentAt.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollRectPositionTest,
    ::testing::Values(PositionCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}},
                      PositionCase{"TopRight", {1, 1}, {1, 1}, {-400, -800}},
                      PositionCase{"Between", {0.25f, 0.5f}, {0.25f, 0.5f}, {-100, -400}},
                      PositionCase{"Clamped", {2, -1}, {1, 0}, {-400, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, DragMovesAlongAllowedAxesAndStopsAtTheEdge) {
    view->setHorizontal(false);
    view->setNormalizedPosition({0, 1});
    // Drops anything recorded during set-up, so the count at the end covers the drag alone.
    changes.clear();
    down({300, 200});
    // The drag moves 100 up, taking the content from -800 to -700, and 700 / 800 = 0.875. The 50
    // sideways has no effect because that axis is off.
    moveTo({350, 300});
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0);
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0.875f);
    moveTo({350, 1500});  // far past the bottom edge of the content
    up({350, 1500});
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0);
    EXPECT_FLOAT_EQ(contentPos().y, 0);
    // One change for each of the two moves; the press and the release add none.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderThePointer) {
    view->setNormalizedPosition({0, 1});
    wheel({300, 300}, -1);  // wheel down: on towards the bottom
    // One wheel step moves the content by 40.
    EXPECT_FLOAT_EQ(contentPos().y, -760);
    wheel({300, 300}, 1);
    EXPECT_FLOAT_EQ(contentPos().y, -800);
    wheel({900, 900}, -1);  // not over the view
    EXPECT_FLOAT_EQ(contentPos().y, -800);
}

TEST_F(ScrollRectTest, ContentThatFitsDoesNotMove) {
    // Smaller than the 400x400 view, so nothing is hidden and there is no range to scroll; the
    // position must read 0 even after being set to 1.
    content->rectTransform()->setSizeDelta({300, 300});
    view->setNormalizedPosition({1, 1});
    down({300, 300});
    moveTo({200, 100});
    up({200, 100});
    EXPECT_EQ(view->normalizedPosition(), (Vec2{0, 0}));
    EXPECT_EQ(contentPos(), (Vec2{0, 0}));
    EXPECT_TRUE(changes.empty());
}

}  // namespace
