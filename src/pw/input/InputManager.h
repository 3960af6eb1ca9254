// The least the application shell needs of the input hub: the action types,
// registration with default bindings, and the enabled switch. The hub's
// sweep and its input events replace this with the hub itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input.h"

namespace pw {

enum class INPUT_TYPE : std::int32_t {
    MOUSE_L = 0,
    MOUSE_M = 1,
    MOUSE_R = 2,
    MOUSE_SCROLL_UP = 3,
    MOUSE_SCROLL_DOWN = 4,
    MOUSE_MOVE = 5,
    MOVE_LEFT = 6,
    MOVE_RIGHT = 7,
    MOVE_UP = 8,
    MOVE_DOWN = 9,
    UI_DENY = 10,
    UI_OK = 11,
    UI_ESC = 12,
    ROTATE_LEFT = 13,
    ROTATE_RIGHT = 14,
    SWIPE_LEFT = 15,
    SWIPE_RIGHT = 16,
    SWIPE_UP = 17,
    SWIPE_DOWN = 18,
};

enum class StickDirection { Left, Right, Up, Down };

// An action's default binding: nothing, a key, a mouse button or a direction
// of the controller's left stick.
struct InputBinding {
    enum class Kind { None, Key, Mouse, LeftStick } kind = Kind::None;
    eng::Key key = eng::Key::Unknown;
    eng::MouseButton mouse = eng::MouseButton::Left;
    StickDirection stick = StickDirection::Down;

    static InputBinding none() { return {}; }
    static InputBinding ofKey(eng::Key k) { return {Kind::Key, k, {}, {}}; }
    static InputBinding ofMouse(eng::MouseButton b) { return {Kind::Mouse, {}, b, {}}; }
    static InputBinding ofStick(StickDirection d) { return {Kind::LeftStick, {}, {}, d}; }
    bool operator==(const InputBinding&) const = default;
};

class InputManager {
public:
    struct Registration {
        INPUT_TYPE type;
        bool allowControllerRebind;
        bool blockRebind;
        InputBinding binding;
        std::vector<INPUT_TYPE> secondary;
    };

    // While false the hub does nothing at all.
    static inline bool enabled = true;

    static void addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                          InputBinding binding, std::vector<INPUT_TYPE> secondary = {}) {
        actions().push_back(
            {type, allowControllerRebind, blockRebind, binding, std::move(secondary)});
    }
    static void finishBuildingInput() { built() = true; }

    static const std::vector<Registration>& registeredActions() { return actions(); }
    static bool inputBuilt() { return built(); }
    static void resetForTests() {
        actions().clear();
        built() = false;
        enabled = true;
    }

private:
    static std::vector<Registration>& actions() {
        static std::vector<Registration> list;
        return list;
    }
    static bool& built() {
        static bool done = false;
        return done;
    }
};

}  // namespace pw
