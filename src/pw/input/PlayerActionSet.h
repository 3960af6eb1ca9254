// A set of player actions read from the engine's raw input and the
// controller state once per frame: it owns the actions and their axis
// actions, knows where the last input came from, and has a listening mode
// that captures the next input as a new binding of one action.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pw/input/PlayerAction.h"

namespace pw {

struct ListenOptions {
    bool includeControllers = false;
    bool includeModifiersAsFirstClassKeys = false;  // the engine reports no modifiers yet
    bool includeKeys = true;
    bool includeMouseButtons = true;
    bool includeNonStandardControls = false;  // every controller control is standard here
    // Called with the action listened for and the captured input; true adds
    // the input to the action as a binding and ends listening.
    std::function<bool(PlayerAction&, const BindingSource&)> onBindingFound;
};

class PlayerActionSet {
public:
    PlayerAction* createPlayerAction(std::string name);
    TwoAxisAction* createTwoAxisAction(PlayerAction* negativeX, PlayerAction* positiveX,
                                       PlayerAction* negativeY, PlayerAction* positiveY);
    OneAxisAction* createOneAxisAction(PlayerAction* negative, PlayerAction* positive);

    ListenOptions& listenOptions() { return listenOptions_; }
    void listenForBinding(PlayerAction* action) { listening_ = action; }
    void stopListening() { listening_ = nullptr; }
    PlayerAction* listeningFor() const { return listening_; }

    InputSourceType lastInputType() const { return lastInputType_; }

    // Takes this frame's input: pointer motion since the last call, the last
    // input source and, while listening, the first new press as a capture.
    void updateDevices(const eng::Input* input, const ControllerState* controller);
    const InputFrame& frame() const { return frame_; }

private:
    void capture(const BindingSource& source);
    bool controllerPressedNow(ControllerControl control) const;

    std::vector<std::unique_ptr<PlayerAction>> actions_;
    std::vector<std::unique_ptr<TwoAxisAction>> twoAxis_;
    std::vector<std::unique_ptr<OneAxisAction>> oneAxis_;
    ListenOptions listenOptions_;
    PlayerAction* listening_ = nullptr;
    InputSourceType lastInputType_ = InputSourceType::None;
    InputFrame frame_;
    bool havePointer_ = false;
    eng::Vec2 lastPointer_;
    std::array<float, kControllerControlCount> lastController_{};
};

}  // namespace pw
