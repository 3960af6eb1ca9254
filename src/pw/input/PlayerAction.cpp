/*
 * Reads bindings as numbers and combines them into action and axis values. sourceValue() reads one
 * key, mouse or controller control from the frame, PlayerAction takes the strongest of its
 * bindings, and the axis actions subtract one player action from its opposite. Nothing is stored
 * between calls, so results depend on the frame passed in and the current bindings.
 */
#include "pw/input/PlayerAction.h"

#include <algorithm>

#include "engine/input.h"

namespace pw {

namespace {

float mouseValue(MouseControl control, const InputFrame& frame) {
    // Dereferenced without a test, so callers must check frame.input first, as sourceValue() does.
    const eng::Input& in = *frame.input;
    const eng::Vec2 d = frame.mouseDelta;
    switch (control) {
        case MouseControl::None:
            return 0;
        case MouseControl::LeftButton:
            return in.getMouseButton(eng::MouseButton::Left) ? 1.0f : 0.0f;
        case MouseControl::RightButton:
            return in.getMouseButton(eng::MouseButton::Right) ? 1.0f : 0.0f;
        case MouseControl::MiddleButton:
            return in.getMouseButton(eng::MouseButton::Middle) ? 1.0f : 0.0f;
        case MouseControl::ScrollUp:
            // Scroll and motion count by sign, not size: a scroll delta of -0.5 gives 0 for
            // ScrollUp and 1 for ScrollDown.
            return in.scrollDelta() > 0 ? 1.0f : 0.0f;
        case MouseControl::ScrollDown:
            return in.scrollDelta() < 0 ? 1.0f : 0.0f;
        case MouseControl::MoveLeft:
            return d.x < 0 ? 1.0f : 0.0f;
        case MouseControl::MoveRight:
            return d.x > 0 ? 1.0f : 0.0f;
        case MouseControl::MoveUp:
            return d.y > 0 ? 1.0f : 0.0f;
        case MouseControl::MoveDown:
            return d.y < 0 ? 1.0f : 0.0f;
    }
    return 0;
}

}  // namespace

float sourceValue(const BindingSource& source, const InputFrame& frame) {
    switch (source.kind) {
        case BindingSource::Kind::Key:
            return frame.input && source.key != eng::Key::Unknown && frame.input->getKey(source.key)
                       ? 1.0f
                       : 0.0f;
        case BindingSource::Kind::Mouse:
            return frame.input ? mouseValue(source.mouse, frame) : 0.0f;
        case BindingSource::Kind::Controller:
            return frame.controller ? frame.controller->value(source.controller) : 0.0f;
    }
    return 0;
}

bool PlayerAction::removeBinding(const BindingSource& source) {
    // Equality covers the kind and all three controls, and only the first match goes.
    auto it = std::find(bindings_.begin(), bindings_.end(), source);
    if (it == bindings_.end()) return false;
    bindings_.erase(it);
    return true;
}

float PlayerAction::value(const InputFrame& frame) const {
    float v = 0;
    for (const BindingSource& b : bindings_)
        v = std::max(v, sourceValue(b, frame));
    return v;
}

eng::Vec2 TwoAxisAction::vector(const InputFrame& frame) const {
    // Opposite sides cancel out, and the result is not normalised: both positive sides held give
    // (1, 1).
    return {px_->value(frame) - nx_->value(frame), py_->value(frame) - ny_->value(frame)};
}

bool TwoAxisAction::negativeYPressed(const InputFrame& frame) const {
    // Looks at the negative side alone, so holding the positive side as well does not cancel it as
    // it does in vector().
    return ny_->value(frame) > kPressThreshold;
}

float OneAxisAction::value(const InputFrame& frame) const {
    return positive_->value(frame) - negative_->value(frame);
}

}  // namespace pw
