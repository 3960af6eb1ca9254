// The game's single source of input events. Created on first use, it lives
// for the whole run and sweeps the registered actions once per frame on the
// framework's unscaled tick, raising inputEvent(type, true) when an action
// goes down and (type, false) when it comes up. While `enabled` is false it
// does nothing at all: no edges are detected and the bindings keep their
// states, so an input released meanwhile comes up on the first step after.
//
// Input is read from the current world's eng::Input unless another source
// is set; controller sticks come from controller(), which the touch-swipe
// control (and tests) drive.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "pw/input/ActionSet.h"
#include "pw/input/Controls.h"
#include "pw/input/INPUT_TYPE.h"

namespace pw {

class DataPrefs;

class InputManager {
public:
    using InputEvent = eng::Event<INPUT_TYPE, bool>;

    // While false the hub does nothing at all.
    static inline bool enabled = true;

    static InputEvent& inputEvent();
    static eng::Event<>& eventBindingSearchDone();

    static GameBinding& addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                                  const ActionSet::Bind& bind,
                                  std::vector<INPUT_TYPE> secondary = {});
    // The same with one default binding (or none).
    static GameBinding& addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                                  InputBinding binding, std::vector<INPUT_TYPE> secondary = {});
    // Builds movement, mouseDelta and scrollWheel: the move and scroll
    // actions must be registered first.
    static void finishBuildingInput();
    static const TwoAxisAction* movement();
    static const TwoAxisAction* mouseDelta();
    static const OneAxisAction* scrollWheel();

    // The stored states; false for a type without a binding.
    static bool getInputDown(INPUT_TYPE type);
    static bool getInputFresh(INPUT_TYPE type);
    static InputSourceType LastInputType();
    static bool controllerActive() { return LastInputType() == InputSourceType::Controller; }

    static eng::Vec3 mouse();
    static void setFakeMousePos(float x, float y);
    static void setFakeMouseEnabled(bool on);

    // Nothing for a type without a binding.
    static std::optional<InputData> getInputData(INPUT_TYPE type);
    // Copies the bindings of DataPrefs::INPUT_TO_SAVE into the record, then
    // calls `write` (the settings' save of the preferences file).
    static void saveInputBindings(DataPrefs& prefs, const std::function<void()>& write);
    // Applies the record's bindings of DataPrefs::INPUT_TO_SAVE; names that
    // mean nothing are logged and read as none.
    static void loadInputBindings(const DataPrefs& prefs);

    static void setRemapOptionsKeyboard();
    static void setRemapOptionsController();
    struct BindingInputs {
        eng::Key key = eng::Key::Unknown;
        MouseControl mouse = MouseControl::None;
        ControllerControl controller = ControllerControl::None;
    };
    static BindingInputs getInputForBinding(const BindingSource& source);
    static void dispatchBindingSearchDone();

    static ActionSet& actionSet();
    static ControllerState& controller();
    // Null goes back to the current world's input.
    static void setInputSource(const eng::Input* input);

    // Each registered action with its first binding, in registration order.
    struct Registration {
        INPUT_TYPE type;
        bool allowControllerRebind;
        bool blockRebind;
        InputBinding binding;
        std::vector<INPUT_TYPE> secondary;
    };
    static std::vector<Registration> registeredActions();
    static bool inputBuilt();
    static void resetForTests();

private:
    static void step(float dt);
    static void fireEvent(INPUT_TYPE type, bool down);
};

}  // namespace pw
