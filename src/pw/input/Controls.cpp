/*
 * Converts keys, mouse controls and controller controls to names and back, and translates between
 * InputBinding and the wider BindingSource. Mouse and controller names sit in tables indexed by
 * enum value, so one table serves both directions, while key names come from the engine. Reading
 * also accepts a control's number in decimal. Text that fits neither gives an empty optional,
 * which is different from a valid answer of no control.
 */
#include "pw/input/Controls.h"

#include <charconv>

namespace pw {

namespace {

// The position is the enum value, so a new control must be added at the same place here and in
// MouseControl, or names would point at the wrong controls.
constexpr const char* kMouseNames[] = {"None",     "LeftButton", "RightButton", "MiddleButton",
                                       "ScrollUp", "ScrollDown", "MoveLeft",    "MoveRight",
                                       "MoveUp",   "MoveDown"};
constexpr const char* kControllerNames[] = {"None",
                                            "LeftStickLeft",
                                            "LeftStickRight",
                                            "LeftStickUp",
                                            "LeftStickDown",
                                            "RightStickLeft",
                                            "RightStickRight",
                                            "RightStickUp",
                                            "RightStickDown",
                                            "DPadLeft",
                                            "DPadRight",
                                            "DPadUp",
                                            "DPadDown",
                                            "Action1",
                                            "Action2",
                                            "Action3",
                                            "Action4",
                                            "Start",
                                            "Back"};
// Catches a missing or extra name at compile time, but not two names in the wrong order.
static_assert(std::size(kControllerNames) == kControllerControlCount);

// Accepts the text when all of it is a number from 0 to count - 1. With a count of 19, "12" gives
// 12, while "", "12x", "-1" and "19" give nothing.
std::optional<int> number(std::string_view text, int count) {
    int n = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end || n < 0 || n >= count) return {};
    return n;
}

// Names are tried first, then the number, so "RightButton" and "2" both give the mouse control
// with value 2.
template <class E, std::size_t N>
std::optional<E> fromTable(std::string_view name, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    if (auto n = number(name, static_cast<int>(N))) return static_cast<E>(*n);
    return std::nullopt;
}

template <class E, std::size_t N>
std::string toName(E value, const char* const (&names)[N]) {
    const auto i = static_cast<std::size_t>(value);
    // A value beyond the table, or a negative one that wraps to a large index, gets the no-control
    // name instead of reading past the end.
    return i < N ? names[i] : kNoControlName;
}

}  // namespace

std::string keyControlName(eng::Key key) {
    return key == eng::Key::Unknown ? kNoControlName : eng::keyName(key);
}
std::string mouseControlName(MouseControl control) {
    return toName(control, kMouseNames);
}
std::string controllerControlName(ControllerControl control) {
    return toName(control, kControllerNames);
}

std::optional<eng::Key> keyControlFromName(std::string_view name) {
    // Needs its own test because Unknown is also how a failed lookup shows below; here it is a
    // valid answer.
    if (name == kNoControlName) return eng::Key::Unknown;
    const eng::Key key = eng::keyFromName(std::string(name));
    if (key != eng::Key::Unknown) return key;
    // The bound is BackQuote's value, so a key numbered above it could be read by name but not by
    // number.
    if (auto n = number(name, static_cast<int>(eng::Key::BackQuote) + 1))
        return static_cast<eng::Key>(*n);
    return std::nullopt;
}
std::optional<MouseControl> mouseControlFromName(std::string_view name) {
    return fromTable<MouseControl>(name, kMouseNames);
}
std::optional<ControllerControl> controllerControlFromName(std::string_view name) {
    return fromTable<ControllerControl>(name, kControllerNames);
}

std::optional<BindingSource> InputBinding::toSource() const {
    switch (kind) {
        case Kind::None:
            return std::nullopt;
        case Kind::Key:
            return BindingSource::ofKey(key);
        case Kind::Mouse:
            // Any button other than left or right is taken as the middle one.
            return BindingSource::ofMouse(mouse == eng::MouseButton::Left ? MouseControl::LeftButton
                                          : mouse == eng::MouseButton::Right
                                              ? MouseControl::RightButton
                                              : MouseControl::MiddleButton);
        case Kind::LeftStick:
            // Adds the direction to LeftStickLeft, so the four left stick controls must stay
            // adjacent and in StickDirection's order: direction 2 gives the control two after
            // LeftStickLeft.
            return BindingSource::ofController(static_cast<ControllerControl>(
                static_cast<int>(ControllerControl::LeftStickLeft) + static_cast<int>(stick)));
    }
    return std::nullopt;
}

// InputBinding covers less than BindingSource: the scroll wheel, mouse motion, the right stick,
// the D-pad and the controller buttons all become none(), so going there and back loses them.
InputBinding InputBinding::fromSource(const BindingSource& s) {
    using K = BindingSource::Kind;
    if (s.kind == K::Key && s.key != eng::Key::Unknown) return ofKey(s.key);
    if (s.kind == K::Mouse) {
        if (s.mouse == MouseControl::LeftButton) return ofMouse(eng::MouseButton::Left);
        if (s.mouse == MouseControl::RightButton) return ofMouse(eng::MouseButton::Right);
        if (s.mouse == MouseControl::MiddleButton) return ofMouse(eng::MouseButton::Middle);
    }
    if (s.kind == K::Controller) {
        const int i =
            static_cast<int>(s.controller) - static_cast<int>(ControllerControl::LeftStickLeft);
        // The reverse of the sum in toSource. LeftStickLeft itself gives 0; controls before it
        // give a negative number and those past the fourth give 4 or more, and both are turned
        // away.
        if (i >= 0 && i < 4) return ofStick(static_cast<StickDirection>(i));
    }
    return none();
}

}  // namespace pw
