// The controls an action can be bound to: keyboard keys (eng::Key), mouse
// controls (buttons, wheel, motion) and controller controls (sticks and
// buttons). Their member names are what the preferences file and the key
// name texts ("controls_key_" + name) use; "None" is the no-binding value of
// all three.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input.h"

namespace pw {

enum class MouseControl {
    None,
    LeftButton,
    RightButton,
    MiddleButton,
    ScrollUp,
    ScrollDown,
    MoveLeft,  // pointer motion toward -x, and so on (y up)
    MoveRight,
    MoveUp,
    MoveDown,
};

enum class ControllerControl {
    None,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown,
    Action1,
    Action2,
    Action3,
    Action4,
    Start,
    Back,
};
inline constexpr int kControllerControlCount = static_cast<int>(ControllerControl::Back) + 1;

// Where the last input came from.
enum class InputSourceType { None, Keyboard, Mouse, Controller };

inline constexpr const char* kNoControlName = "None";

// Key::Unknown is "None".
std::string keyControlName(eng::Key key);
std::string mouseControlName(MouseControl control);
std::string controllerControlName(ControllerControl control);
// By exact member name (or a number in range); nothing for an unknown name.
std::optional<eng::Key> keyControlFromName(std::string_view name);
std::optional<MouseControl> mouseControlFromName(std::string_view name);
std::optional<ControllerControl> controllerControlFromName(std::string_view name);

// One binding of an action: a key, a mouse control or a controller control.
struct BindingSource {
    enum class Kind { Key, Mouse, Controller } kind = Kind::Key;
    eng::Key key = eng::Key::Unknown;
    MouseControl mouse = MouseControl::None;
    ControllerControl controller = ControllerControl::None;

    static BindingSource ofKey(eng::Key k) { return {Kind::Key, k, {}, {}}; }
    static BindingSource ofMouse(MouseControl m) { return {Kind::Mouse, {}, m, {}}; }
    static BindingSource ofController(ControllerControl c) { return {Kind::Controller, {}, {}, c}; }
    bool operator==(const BindingSource&) const = default;
};

enum class StickDirection { Left, Right, Up, Down };

// The default binding an action is registered with: nothing, a key, a mouse
// button or a direction of the controller's left stick.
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

    // Nothing for none.
    std::optional<BindingSource> toSource() const;
    // none() for a source that no InputBinding describes.
    static InputBinding fromSource(const BindingSource& source);
};

}  // namespace pw
