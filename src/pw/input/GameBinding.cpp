/*
 * Turns one player action's value into stored down and fresh states, and holds the
 * keyboard-or-mouse binding and the controller binding set at run time. Each sweep goes through
 * step(), which compares computeDown() with the stored state and reports just the changes.
 * setBindings() updates the primaries that collision checks, saved records and localised names
 * read and, when asked, the player action too. Secondary actions and the start of a rebinding are
 * reached through the owning ActionSet.
 */
#include "pw/input/GameBinding.h"

#include "pw/input/ActionSet.h"
#include "pw/localization/LocalizationManager.h"

namespace pw {

namespace {

std::string keyText(const std::string& memberName) {
    return LocalizationManager::getLocalizationString("controls_key_" + memberName);
}

}  // namespace

GameBinding::GameBinding(ActionSet& owner, PlayerAction& action, INPUT_TYPE type,
                         bool allowControllerRebind, bool blockRebind,
                         std::vector<INPUT_TYPE> secondary)
    : _owner(&owner),
      _action(&action),
      _secondary(std::move(secondary)),
      _inputType(type),
      _blockRebind(blockRebind),
      _allowControllerRebind(allowControllerRebind) {}

bool GameBinding::computeDown(const InputFrame& frame) const {
    if (_action->value(frame) > kPressThreshold) return true;
    // Secondaries are read from their stored state, not computed again, so one that is stepped
    // later in the same sweep still shows its state from the step before.
    for (INPUT_TYPE other : _secondary)
        if (const GameBinding* b = _owner->getGameBinding(other); b && b->isDown()) return true;
    return false;
}

std::optional<bool> GameBinding::step(const InputFrame& frame) {
    const bool now = computeDown(frame);
    if (_down) {
        // Fresh lasts for one step: it is set with the down edge and cleared by the next step,
        // whether the action is still held or released.
        _fresh = false;
        if (!now) {
            _down = false;
            return false;
        }
        return std::nullopt;
    }
    if (!now) return std::nullopt;
    _down = _fresh = true;
    return true;
}

GameBinding::TestResult GameBinding::testInput(const InputFrame& frame) {
    const std::optional<bool> edge = step(frame);
    // Without an edge the state is the stored one, so a held action gives changed false and state
    // true.
    return {edge.has_value(), _inputType, edge.value_or(_down)};
}

bool GameBinding::doesCollide(eng::Key key, MouseControl mouse, ControllerControl control) const {
    // The tests for none keep two unset controls from colliding: with no mouse primary, passing
    // MouseControl::None matches nothing.
    return (_primaryKey != eng::Key::Unknown && _primaryKey == key) ||
           (_primaryMouse != MouseControl::None && _primaryMouse == mouse) ||
           (_primaryController != ControllerControl::None && _primaryController == control);
}

void GameBinding::setBindings(eng::Key key, bool add) {
    setBindings(BindingSource::ofKey(key), add);
}
void GameBinding::setBindings(MouseControl mouse, bool add) {
    setBindings(BindingSource::ofMouse(mouse), add);
}
void GameBinding::setBindings(ControllerControl control, bool add) {
    setBindings(BindingSource::ofController(control), add);
}

void GameBinding::setBindings(const BindingSource& source, bool add) {
    const bool controller = source.kind == BindingSource::Kind::Controller;
    // Setting the current controller primary again leaves the slot and the player action alone.
    if (controller && add && source.controller == _primaryController) return;
    std::optional<BindingSource>& slot =
        controller ? _rebindControllerSource : _rebindKeyboardSource;
    // The slot is empty until a binding is first set through this class, so the defaults from
    // registration are not removed here.
    if (add && slot) _action->removeBinding(*slot);
    slot = source;
    switch (source.kind) {
        case BindingSource::Kind::Controller:
            _primaryController = source.controller;
            break;
        case BindingSource::Kind::Mouse:
            _primaryMouse = source.mouse;
            // Key and mouse share one slot, so setting either clears the other primary; the
            // controller primary is kept apart from both.
            _primaryKey = eng::Key::Unknown;
            break;
        case BindingSource::Kind::Key:
            _primaryKey = source.key;
            _primaryMouse = MouseControl::None;
            break;
    }
    if (add) _action->addDefaultBinding(source);
}

void GameBinding::beginRebinding(bool controller) {
    _owner->beginRebinding(*this, controller);
}

InputData GameBinding::getInputData() const {
    return InputData(inputTypeName(_inputType), keyControlName(_primaryKey),
                     mouseControlName(_primaryMouse), controllerControlName(_primaryController));
}

std::string GameBinding::localizedName() const {
    return _owner->lastInputType() == InputSourceType::Controller ? localizedControllerName(false)
                                                                  : localizedKeyboardName();
}

std::string GameBinding::localizedKeyboardName() const {
    if (_primaryKey != eng::Key::Unknown) return keyText(keyControlName(_primaryKey));
    if (_primaryMouse != MouseControl::None) return keyText(mouseControlName(_primaryMouse));
    // The unset case is tested first because the control's own name would look up
    // "controls_key_None", not "controls_key_NONE".
    return keyText("NONE");
}

std::string GameBinding::localizedControllerName(bool hideLocked) const {
    if (hideLocked && !_allowControllerRebind) return "";
    if (_primaryController == ControllerControl::None) return keyText("NONE");
    return keyText(controllerControlName(_primaryController));
}

}  // namespace pw
