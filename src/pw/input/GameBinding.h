// One game action over one player action: clean down and up edges from the
// action's value, the bindings set through it (its "primaries", which the
// preferences file keeps), collision checks for rebinding and the localised
// key names.
//
// The defaults given at registration go straight onto the player action and
// leave the primaries at none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pw/input/Controls.h"
#include "pw/input/INPUT_TYPE.h"
#include "pw/input/PlayerAction.h"
#include "pw/saving/InputData.h"

namespace pw {

class ActionSet;

class GameBinding {
public:
    GameBinding(ActionSet& owner, PlayerAction& action, INPUT_TYPE type, bool allowControllerRebind,
                bool blockRebind, std::vector<INPUT_TYPE> secondary);

    INPUT_TYPE type() const { return _inputType; }
    PlayerAction& action() const { return *_action; }
    const std::vector<INPUT_TYPE>& secondary() const { return _secondary; }
    bool allowControllerRebind() const { return _allowControllerRebind; }
    bool blockRebind() const { return _blockRebind; }
    bool isDown() const { return _down; }
    bool isFresh() const { return _fresh; }
    eng::Key defaultKey() const { return _primaryKey; }
    MouseControl defaultMouse() const { return _primaryMouse; }
    ControllerControl defaultController() const { return _primaryController; }

    // Above the press threshold (strictly), or any secondary action down.
    bool computeDown(const InputFrame& frame) const;
    // One edge step: the new state when it changed this frame.
    std::optional<bool> step(const InputFrame& frame);
    struct TestResult {
        bool changed;
        INPUT_TYPE type;
        bool state;
    };
    TestResult testInput(const InputFrame& frame);

    // True when a primary that is set equals the argument of its kind.
    bool doesCollide(eng::Key key, MouseControl mouse, ControllerControl control) const;

    // With add set, the new binding replaces the one set through this class
    // before on the player action; without it only the primaries change.
    void setBindings(eng::Key key, bool add);
    void setBindings(MouseControl mouse, bool add);
    void setBindings(ControllerControl control, bool add);
    void setBindings(const BindingSource& source, bool add);

    // Starts listening for an input that replaces this binding's controller
    // or keyboard source.
    void beginRebinding(bool controller);

    InputData getInputData() const;

    std::string localizedName() const;
    std::string localizedKeyboardName() const;
    std::string localizedControllerName(bool hideLocked) const;

private:
    ActionSet* _owner;
    PlayerAction* _action;
    std::vector<INPUT_TYPE> _secondary;
    std::optional<BindingSource> _rebindKeyboardSource;
    std::optional<BindingSource> _rebindControllerSource;
    INPUT_TYPE _inputType;
    bool _blockRebind;
    bool _allowControllerRebind;
    bool _down = false;
    bool _fresh = false;
    eng::Key _primaryKey = eng::Key::Unknown;
    MouseControl _primaryMouse = MouseControl::None;
    ControllerControl _primaryController = ControllerControl::None;
};

}  // namespace pw
