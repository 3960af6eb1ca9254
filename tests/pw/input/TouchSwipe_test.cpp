/*
 * Drags a pressed pointer over several frames and checks that the swipe component turns the
 * distance into left stick values, which the hub then reports as swipe actions. The stick is
 * shared with other drivers, so the component must let go of it after a drag and not touch it
 * without one.
 */
#include "pw/input/TouchSwipe.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "pw/input/InputFixture.h"

namespace {

using input_test::Edge;
using input_test::InputFixture;
using pw::INPUT_TYPE;

class TouchSwipeTest : public InputFixture {
protected:
    TouchSwipeTest() {
        input_test::registerGameActions();
        swipe = world.createObject("Swipe")->addComponent<pw::TouchSwipe>();
    }
    // Press at the origin, drag to `to`, release; the swipe events on the way.
    std::vector<Edge> drag(eng::Vec2 to) {
        std::vector<Edge> seen;
        auto keep = [&](const std::vector<Edge>& e) {
            // Compares by enum order, which drops the MOUSE_L edges that the press and release
            // also raise.
            for (const Edge& x : e)
                if (x.first >= INPUT_TYPE::SWIPE_LEFT) seen.push_back(x);
        };
        const eng::Vec2 from{500, 800};
        input().pointerButton(eng::MouseButton::Left, true, from);
        keep(frameEdges());
        input().pointerMove(from + to);
        keep(frameEdges());
        keep(frameEdges());
        input().pointerButton(eng::MouseButton::Left, false, from + to);
        keep(frameEdges());
        // One frame more than there are changes, so an edge that comes a frame after the release
        // is still collected.
        keep(frameEdges());
        return seen;
    }
    pw::TouchSwipe* swipe = nullptr;
};

// The stick value is distance x sensitivity / 40 and must exceed 0.9: 80 x 0.5 / 40 = 1. For the
// drag of 60, -90 the values are 0.75 and -1.125, so only the vertical swipe is raised. Zero
// sensitivity makes any distance 0.
TEST_F(TouchSwipeTest, DragLongerThanTheSensitivityAllowsIsOneSwipe) {
    const struct {
        float sensitivity;
        eng::Vec2 drag;
        std::vector<Edge> edges;
    } cases[] = {
        {0.5f, {80, 0}, {{INPUT_TYPE::SWIPE_RIGHT, true}, {INPUT_TYPE::SWIPE_RIGHT, false}}},
        {0.5f, {70, 0}, {}},  // 70 x 0.5 / 40 = 0.875, short of the threshold
        {1.0f, {-40, 0}, {{INPUT_TYPE::SWIPE_LEFT, true}, {INPUT_TYPE::SWIPE_LEFT, false}}},
        {0.5f, {0, 120}, {{INPUT_TYPE::SWIPE_UP, true}, {INPUT_TYPE::SWIPE_UP, false}}},
        {0.5f, {60, -90}, {{INPUT_TYPE::SWIPE_DOWN, true}, {INPUT_TYPE::SWIPE_DOWN, false}}},
        {0.0f, {400, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensitivity << " " << c.drag.x << "," << c.drag.y);
        swipe->sensitivity = c.sensitivity;
        EXPECT_EQ(drag(c.drag), c.edges);
        EXPECT_EQ(stick().value(pw::ControllerControl::LeftStickRight), 0.0f);  // let go
    }
}

TEST_F(TouchSwipeTest, LeavesTheStickAloneWithoutATouch) {
    stick().set(pw::ControllerControl::LeftStickUp, 1.0f);  // another driver's value
    frame();
    frame();
    EXPECT_EQ(stick().value(pw::ControllerControl::LeftStickUp), 1.0f);
}

}  // namespace
