// The input hub's binding records: the preferences file's entries, the
// listening options of a rebinding and what a binding source holds.
#include <string>

#include "engine/log.h"
#include "pw/input/InputManager.h"
#include "pw/saving/DataPrefs.h"

namespace pw {

namespace {

// Falls back to a value-initialised T, which is None for the two control enums, so one bad name
// costs that field and not the rest of the record.
template <class T, class Parse>
T readName(const std::string& text, Parse parse, const char* kind, const std::string& type) {
    if (auto value = parse(text)) return *value;
    eng::Log::warning("[InputManager](loadInputBindings) Unknown " + std::string(kind) + " \"" +
                      text + "\" for " + type + "; read as none");
    return T{};
}

}  // namespace

std::optional<InputData> InputManager::getInputData(INPUT_TYPE type) {
    const GameBinding* b = actionSet().getGameBinding(type);
    if (!b) return std::nullopt;
    return b->getInputData();
}

void InputManager::saveInputBindings(DataPrefs& prefs, const std::function<void()>& write) {
    for (std::string_view name : DataPrefs::INPUT_TO_SAVE) {
        const std::optional<INPUT_TYPE> type = inputTypeFromName(name);
        // An entry whose name is no input type, or whose action is not registered, is skipped and
        // leaves the record as it was.
        const GameBinding* b = type ? actionSet().getGameBinding(*type) : nullptr;
        if (!b) continue;
        // The primaries are saved, not the player action's bindings. An action still on its
        // registration default is therefore written as "None" for all three controls.
        prefs.setInput(name, keyControlName(b->defaultKey()), mouseControlName(b->defaultMouse()),
                       controllerControlName(b->defaultController()));
    }
    // Runs once after all entries are copied; an empty function means the record is updated but
    // not written.
    if (write) write();
}

void InputManager::loadInputBindings(const DataPrefs& prefs) {
    for (std::string_view name : DataPrefs::INPUT_TO_SAVE) {
        const InputData* saved = prefs.getInput(name);
        const std::optional<INPUT_TYPE> type = inputTypeFromName(name);
        GameBinding* b = type ? actionSet().getGameBinding(*type) : nullptr;
        // A missing record or an unregistered action keeps its current bindings, so actions must
        // be registered before this runs.
        if (!saved || !b) continue;
        const auto key = readName<eng::Key>(saved->key, keyControlFromName, "key", saved->type);
        const auto mouse = readName<MouseControl>(saved->mouse, mouseControlFromName,
                                                  "mouse control", saved->type);
        const auto pad = readName<ControllerControl>(saved->controller, controllerControlFromName,
                                                     "controller control", saved->type);
        // A key takes precedence over a mouse control because both share one slot. When both are
        // none nothing is set, which leaves the registration default working.
        if (key != eng::Key::Unknown)
            b->setBindings(key, true);
        else if (mouse != MouseControl::None)
            b->setBindings(mouse, true);
        else
            eng::Log::info("Ignoring binding-less input " + std::string(name));
        // Handled apart from the key and mouse choice, since the controller has its own slot: a
        // record with a key and a stick direction sets both.
        if (pad != ControllerControl::None) b->setBindings(pad, true);
    }
}

void InputManager::setRemapOptionsKeyboard() {
    eng::Log::info("Keyboard Rebinding Set");
    // The options object is shared with controller listening, so both functions write the same
    // five flags; one left out would keep the value from the previous rebinding.
    ListenOptions& o = actionSet().listenOptions();
    o.includeControllers = false;
    o.includeModifiersAsFirstClassKeys = true;
    o.includeKeys = true;
    o.includeMouseButtons = true;
    o.includeNonStandardControls = false;
}

void InputManager::setRemapOptionsController() {
    eng::Log::info("Controller Rebinding Set");
    ListenOptions& o = actionSet().listenOptions();
    o.includeControllers = true;
    o.includeModifiersAsFirstClassKeys = false;
    o.includeKeys = false;
    o.includeMouseButtons = false;
    // Turned on only for controllers; keys and mouse buttons are off, so they are not listened for
    // here.
    o.includeNonStandardControls = true;
}

InputManager::BindingInputs InputManager::getInputForBinding(const BindingSource& source) {
    // Starts with all three at none and fills just the field of the source's kind, which suits
    // doesCollide(), where none matches nothing.
    BindingInputs inputs;
    switch (source.kind) {
        case BindingSource::Kind::Key:
            inputs.key = source.key;
            break;
        case BindingSource::Kind::Mouse:
            inputs.mouse = source.mouse;
            break;
        case BindingSource::Kind::Controller:
            inputs.controller = source.controller;
            break;
    }
    return inputs;
}

}  // namespace pw
