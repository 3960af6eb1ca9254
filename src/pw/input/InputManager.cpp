/*
 * Keeps the state behind the static interface in one Hub and drives it from the unscaled tick.
 * actionSet() builds the action set and subscribes step() on first use, so entry points that need
 * either call it first. Each step refreshes the devices, sweeps the actions, moves the fake
 * pointer and then derives MOUSE_MOVE, and fireEvent() passes events on to the listeners.
 */
#include "pw/input/InputManager.h"

#include <memory>

#include "engine/input.h"
#include "engine/world.h"
#include "pw/input/ControllerState.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace pw {

namespace {

struct Hub {
    std::unique_ptr<ActionSet> actionSet;
    eng::Subscription subscription;
    // The three axis pointers stay null until finishBuildingInput() runs, so step() tests them
    // before use.
    TwoAxisAction* movement = nullptr;
    TwoAxisAction* mouseDelta = nullptr;
    OneAxisAction* scrollWheel = nullptr;
    eng::Vec2 fakeMouse;
    bool fakeEnabled = false;
    bool built = false;
    const eng::Input* source = nullptr;
    ControllerState controller;
};

// The events live outside the Hub, so replacing the Hub leaves references to them valid;
// resetForTests() has to clear them separately.
InputManager::InputEvent& events() {
    static InputManager::InputEvent e;
    return e;
}

eng::Event<>& searchDoneEvent() {
    static eng::Event<> e;
    return e;
}

Hub& hub() {
    static Hub h;
    return h;
}

// The set source wins over the current world's input. The result is null when there is neither,
// and sourceValue() then reads keys and mouse controls as 0.
const eng::Input* currentInput() {
    if (hub().source) return hub().source;
    eng::World* world = eng::World::current();
    return world ? &world->input() : nullptr;
}

}  // namespace

ActionSet& InputManager::actionSet() {
    Hub& h = hub();
    if (!h.actionSet) {
        h.actionSet = std::make_unique<ActionSet>(&InputManager::fireEvent);
        h.actionSet->chooseListenOptions = [](bool controller) {
            controller ? setRemapOptionsController() : setRemapOptionsKeyboard();
        };
        h.actionSet->searchDone = [] { dispatchBindingSearchDone(); };
        // Creation resets the fake pointer, so the setters below must create the set before they
        // store anything, or a later first use would wipe their values.
        h.fakeMouse = {};
        h.fakeEnabled = false;
        // Subscribing only after the set exists is what lets step() dereference it without a
        // check.
        h.subscription = unscaledUpdateEvent().subscribe([](float dt) { step(dt); });
    }
    return *h.actionSet;
}

InputManager::InputEvent& InputManager::inputEvent() {
    // Creates the hub first, so that a listener added before any action is registered still gets a
    // running sweep.
    actionSet();
    return events();
}

eng::Event<>& InputManager::eventBindingSearchDone() {
    actionSet();
    return searchDoneEvent();
}

GameBinding& InputManager::addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                                     const ActionSet::Bind& bind,
                                     std::vector<INPUT_TYPE> secondary) {
    return actionSet().addAction(type, allowControllerRebind, blockRebind, bind,
                                 std::move(secondary));
}

GameBinding& InputManager::addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                                     InputBinding binding, std::vector<INPUT_TYPE> secondary) {
    return addAction(
        type, allowControllerRebind, blockRebind,
        [binding](PlayerAction& action) {
            // The binding is captured by value; InputBinding::none() has no source, so the action
            // then starts without a default.
            if (auto source = binding.toSource()) action.addDefaultBinding(*source);
        },
        std::move(secondary));
}

void InputManager::finishBuildingInput() {
    ActionSet& set = actionSet();
    Hub& h = hub();
    h.movement = set.createTwoAxisAction(INPUT_TYPE::MOVE_LEFT, INPUT_TYPE::MOVE_RIGHT,
                                         INPUT_TYPE::MOVE_UP, INPUT_TYPE::MOVE_DOWN);
    h.mouseDelta = set.createMouseDeltaAction();
    h.scrollWheel = set.createScrollWeelAction();
    h.built = true;
}

const TwoAxisAction* InputManager::movement() {
    return hub().movement;
}
const TwoAxisAction* InputManager::mouseDelta() {
    return hub().mouseDelta;
}
const OneAxisAction* InputManager::scrollWheel() {
    return hub().scrollWheel;
}

bool InputManager::getInputDown(INPUT_TYPE type) {
    const GameBinding* b = actionSet().getGameBinding(type);
    return b && b->isDown();
}

bool InputManager::getInputFresh(INPUT_TYPE type) {
    const GameBinding* b = actionSet().getGameBinding(type);
    return b && b->isFresh();
}

InputSourceType InputManager::LastInputType() {
    return actionSet().lastInputType();
}

eng::Vec3 InputManager::mouse() {
    actionSet();
    const Hub& h = hub();
    // The fake position replaces the real one entirely while enabled. With no input at all the
    // pointer is at the origin, and z is 0 in each case.
    if (h.fakeEnabled) return {h.fakeMouse.x, h.fakeMouse.y, 0};
    const eng::Input* input = currentInput();
    const eng::Vec2 p = input ? input->mousePosition() : eng::Vec2{};
    return {p.x, p.y, 0};
}

void InputManager::setFakeMousePos(float x, float y) {
    actionSet();
    hub().fakeMouse = {x, y};
}

void InputManager::setFakeMouseEnabled(bool on) {
    actionSet();
    hub().fakeEnabled = on;
}

void InputManager::dispatchBindingSearchDone() {
    searchDoneEvent().raise();
}

ControllerState& InputManager::controller() {
    return hub().controller;
}

void InputManager::setInputSource(const eng::Input* input) {
    // Only the pointer is kept, so the source must outlive its use here or be reset with null.
    hub().source = input;
}

std::vector<InputManager::Registration> InputManager::registeredActions() {
    std::vector<Registration> list;
    for (const auto& b : actionSet().bindings()) {
        const auto& sources = b->action().bindings();
        list.push_back(
            {b->type(), b->allowControllerRebind(), b->blockRebind(),
             sources.empty() ? InputBinding::none() : InputBinding::fromSource(sources.front()),
             b->secondary()});
    }
    return list;
}

bool InputManager::inputBuilt() {
    return hub().built;
}

void InputManager::resetForTests() {
    Hub& h = hub();
    // Replacing the whole Hub drops the action set and nulls the axis pointers together, so none
    // is left over from the old set.
    h = Hub{};
    events().clear();
    searchDoneEvent().clear();
    enabled = true;
}

void InputManager::step(float dt) {
    if (!enabled) return;
    Hub& h = hub();
    ActionSet& set = *h.actionSet;
    // Devices are refreshed before the sweep, and the frame is fetched after both, so the pointer
    // code below works from this step's input.
    set.updateDevices(currentInput(), &h.controller);
    set.update(dt);
    const InputFrame& frame = set.frame();
    // The movement vector is added once per step: with a key bound to one direction held, the
    // pointer shifts by 1 along that axis each time.
    if (h.fakeEnabled && h.movement) h.fakeMouse = h.fakeMouse + h.movement->vector(frame);
    // Vertical pointer motion, either way (or, with the fake pointer, the
    // movement's same side) raises MOUSE_MOVE; it never comes up.
    const bool moved = (h.mouseDelta && h.mouseDelta->negativeYPressed(frame)) ||
                       (h.fakeEnabled && h.movement && h.movement->negativeYPressed(frame));
    if (moved) fireEvent(INPUT_TYPE::MOUSE_MOVE, true);
}

void InputManager::fireEvent(INPUT_TYPE type, bool down) {
    events().raise(type, down);
}

}  // namespace pw
