// A world whose input feeds the input hub, the hub reset around each test,
// the game's eighteen actions at hand and a record of every input event.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/world.h"
#include "pw/input/ControllerState.h"
#include "pw/input/InputManager.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace input_test {

using pw::INPUT_TYPE;
using pw::InputBinding;
using Edge = std::pair<INPUT_TYPE, bool>;

// The actions the game registers at start-up, in its order.
inline void registerGameActions() {
    using pw::StickDirection;
    const std::pair<INPUT_TYPE, InputBinding> rows[] = {
        {INPUT_TYPE::MOVE_LEFT, {}},
        {INPUT_TYPE::MOVE_RIGHT, {}},
        {INPUT_TYPE::MOVE_UP, {}},
        {INPUT_TYPE::MOVE_DOWN, {}},
        {INPUT_TYPE::UI_OK, {}},
        {INPUT_TYPE::UI_DENY, {}},
        {INPUT_TYPE::UI_ESC, InputBinding::ofKey(eng::Key::Escape)},
        {INPUT_TYPE::MOUSE_SCROLL_UP, {}},
        {INPUT_TYPE::MOUSE_SCROLL_DOWN, {}},
        {INPUT_TYPE::MOUSE_L, InputBinding::ofMouse(eng::MouseButton::Left)},
        {INPUT_TYPE::MOUSE_R, InputBinding::ofMouse(eng::MouseButton::Right)},
        {INPUT_TYPE::MOUSE_M, {}},
        {INPUT_TYPE::ROTATE_LEFT, InputBinding::ofKey(eng::Key::Q)},
        {INPUT_TYPE::ROTATE_RIGHT, InputBinding::ofKey(eng::Key::E)},
        {INPUT_TYPE::SWIPE_DOWN, InputBinding::ofStick(StickDirection::Down)},
        {INPUT_TYPE::SWIPE_UP, InputBinding::ofStick(StickDirection::Up)},
        {INPUT_TYPE::SWIPE_LEFT, InputBinding::ofStick(StickDirection::Left)},
        {INPUT_TYPE::SWIPE_RIGHT, InputBinding::ofStick(StickDirection::Right)},
    };
    for (const auto& [type, binding] : rows)
        pw::InputManager::addAction(type, false, true, binding);
    pw::InputManager::finishBuildingInput();
}

class InputFixture : public ::testing::Test {
public:
    InputFixture() {
        pw::InputManager::resetForTests();
        pw::InputManager::inputEvent().add([this](INPUT_TYPE t, bool down) {
            if (t != INPUT_TYPE::MOUSE_MOVE) edges.emplace_back(t, down);
        });
    }
    ~InputFixture() override { pw::InputManager::resetForTests(); }

    // One frame: the world's step, then the unscaled tick the hub runs on.
    void frame(float dt = 1.0f / 60) {
        world.step(dt);
        pw::unscaledUpdateEvent().raise(dt);
    }
    // The events of one frame.
    std::vector<Edge> frameEdges() {
        edges.clear();
        frame();
        return edges;
    }
    eng::Input& input() { return world.input(); }
    pw::ControllerState& stick() { return pw::InputManager::controller(); }

    eng::World world;
    std::vector<Edge> edges;
};

}  // namespace input_test
