/*
 * Keeps the input state that the actions are evaluated against and turns new presses into
 * bindings. Each updateDevices call stores the device pointers, works out the pointer motion, then
 * scans keys, mouse buttons and controller controls for a new press. The first press found goes to
 * capture while an action is being listened for. Controller presses are found by comparing with
 * the values saved at the end of the previous call, so updateDevices should run once per frame.
 */
#include "pw/input/PlayerActionSet.h"

#include "engine/input.h"

namespace pw {

// The returned pointer stays valid for the life of the set: growing the vector moves only the
// owning pointers, not the actions.
PlayerAction* PlayerActionSet::createPlayerAction(std::string name) {
    actions_.push_back(std::make_unique<PlayerAction>(std::move(name)));
    return actions_.back().get();
}

TwoAxisAction* PlayerActionSet::createTwoAxisAction(PlayerAction* nx, PlayerAction* px,
                                                    PlayerAction* ny, PlayerAction* py) {
    twoAxis_.push_back(std::make_unique<TwoAxisAction>(nx, px, ny, py));
    return twoAxis_.back().get();
}

OneAxisAction* PlayerActionSet::createOneAxisAction(PlayerAction* negative,
                                                    PlayerAction* positive) {
    oneAxis_.push_back(std::make_unique<OneAxisAction>(negative, positive));
    return oneAxis_.back().get();
}

// A rise from 0.5 to 0.95 counts as a press, while 0.95 to 1 does not, because the old value was
// already above 0.9.
bool PlayerActionSet::controllerPressedNow(ControllerControl c) const {
    const auto i = static_cast<std::size_t>(c);
    return frame_.controller && frame_.controller->value(c) > kPressThreshold &&
           lastController_[i] <= kPressThreshold;
}

void PlayerActionSet::updateDevices(const eng::Input* input, const ControllerState* controller) {
    frame_.input = input;
    frame_.controller = controller;
    frame_.mouseDelta = {};
    if (input) {
        const eng::Vec2 p = input->mousePosition();
        // The first reading has nothing to compare with, so it gives no motion rather than a jump
        // from the origin.
        if (havePointer_) frame_.mouseDelta = p - lastPointer_;
        lastPointer_ = p;
        havePointer_ = true;
    }

    // The first new press of the frame, in the order keys, mouse, controller.
    std::optional<BindingSource> pressed;
    if (input) {
        for (int k = 1; k <= static_cast<int>(eng::Key::BackQuote) && !pressed; ++k)
            if (input->getKeyDown(static_cast<eng::Key>(k)))
                pressed = BindingSource::ofKey(static_cast<eng::Key>(k));
        // The type and the capture can differ. With a key and a controller control pressed in one
        // frame, the key is captured but the later loop leaves the type at Controller.
        if (pressed) lastInputType_ = InputSourceType::Keyboard;
        const std::pair<eng::MouseButton, MouseControl> buttons[] = {
            {eng::MouseButton::Left, MouseControl::LeftButton},
            {eng::MouseButton::Right, MouseControl::RightButton},
            {eng::MouseButton::Middle, MouseControl::MiddleButton}};
        for (auto [button, control] : buttons) {
            if (!input->getMouseButtonDown(button)) continue;
            if (!pressed) pressed = BindingSource::ofMouse(control);
            lastInputType_ = InputSourceType::Mouse;
        }
    }
    for (int c = 1; c < kControllerControlCount; ++c) {
        const auto control = static_cast<ControllerControl>(c);
        if (!controllerPressedNow(control)) continue;
        if (!pressed) pressed = BindingSource::ofController(control);
        lastInputType_ = InputSourceType::Controller;
    }
    // Must follow the press checks, which need the old values. Without a controller zeros are
    // stored, so a control already held when one returns counts as a new press.
    for (int c = 0; c < kControllerControlCount; ++c)
        lastController_[static_cast<std::size_t>(c)] =
            controller ? controller->value(static_cast<ControllerControl>(c)) : 0.0f;

    if (listening_ && pressed) capture(*pressed);
}

void PlayerActionSet::capture(const BindingSource& source) {
    const ListenOptions& o = listenOptions_;
    const bool wanted = (source.kind == BindingSource::Kind::Key && o.includeKeys) ||
                        (source.kind == BindingSource::Kind::Mouse && o.includeMouseButtons) ||
                        (source.kind == BindingSource::Kind::Controller && o.includeControllers);
    // An excluded kind of source leaves listening on, so a later press can still be captured.
    if (!wanted) return;
    PlayerAction* action = listening_;
    if (o.onBindingFound && !o.onBindingFound(*action, source)) return;
    action->addDefaultBinding(source);
    stopListening();
}

}  // namespace pw
