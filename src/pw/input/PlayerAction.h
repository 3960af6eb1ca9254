// A named player action with its bindings, and the axis actions built from
// two or four of them. An action's value is the largest value of its
// bindings this frame, in 0..1: a held key or button is 1, pointer motion or
// the wheel in the bound direction is 1, a controller control gives its own
// value.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "pw/input/ControllerState.h"
#include "pw/input/Controls.h"

namespace eng {
class Input;
}

namespace pw {

// What the actions read in one frame. No input reads as all idle.
struct InputFrame {
    const eng::Input* input = nullptr;
    const ControllerState* controller = nullptr;
    eng::Vec2 mouseDelta;  // pointer motion since the last frame
};

float sourceValue(const BindingSource& source, const InputFrame& frame);

class PlayerAction {
public:
    explicit PlayerAction(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<BindingSource>& bindings() const { return bindings_; }
    void addDefaultBinding(const BindingSource& source) { bindings_.push_back(source); }
    // The first binding equal to the source; false when there is none.
    bool removeBinding(const BindingSource& source);

    float value(const InputFrame& frame) const;

private:
    std::string name_;
    std::vector<BindingSource> bindings_;
};

// Threshold above which a direction counts as pressed.
inline constexpr float kPressThreshold = 0.9f;

class TwoAxisAction {
public:
    TwoAxisAction(PlayerAction* negativeX, PlayerAction* positiveX, PlayerAction* negativeY,
                  PlayerAction* positiveY)
        : nx_(negativeX), px_(positiveX), ny_(negativeY), py_(positiveY) {}

    // (positive X - negative X, positive Y - negative Y).
    eng::Vec2 vector(const InputFrame& frame) const;
    bool negativeYPressed(const InputFrame& frame) const;

private:
    PlayerAction *nx_, *px_, *ny_, *py_;
};

class OneAxisAction {
public:
    OneAxisAction(PlayerAction* negative, PlayerAction* positive)
        : negative_(negative), positive_(positive) {}
    float value(const InputFrame& frame) const;

private:
    PlayerAction *negative_, *positive_;
};

}  // namespace pw
