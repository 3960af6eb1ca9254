/*
 * Ties typed game bindings to the player actions beneath them. addAction fills the list, update
 * steps through it once per frame and reports edges, and the axis builders look up bindings that
 * must already be registered. A rebinding starts in beginRebinding, comes back through the
 * binding-found hook set in the constructor and ends in endSearch.
 */
#include "pw/input/ActionSet.h"

#include "engine/log.h"

namespace pw {

// The hook captures this, so the set must stay at the address where it was built.
ActionSet::ActionSet(FireEvent fireEvent) : _fireEvent(std::move(fireEvent)) {
    listenOptions().onBindingFound = [this](PlayerAction& action, const BindingSource& found) {
        return onBindingFound(action, found);
    };
}

GameBinding& ActionSet::addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                                  const Bind& bind, std::vector<INPUT_TYPE> secondary) {
    PlayerAction* action = createPlayerAction(inputTypeName(type));
    // Held by pointer, so the returned reference stays good when the vector grows.
    _actions.push_back(std::make_unique<GameBinding>(*this, *action, type, allowControllerRebind,
                                                     blockRebind, std::move(secondary)));
    if (bind) bind(*action);
    return *_actions.back();
}

GameBinding* ActionSet::getGameBinding(INPUT_TYPE type) const {
    for (const auto& b : _actions)
        if (b->type() == type) return b.get();
    return nullptr;
}

GameBinding* ActionSet::getGameBindingByName(std::string_view name) const {
    for (const auto& b : _actions)
        if (b->action().name() == name) return b.get();
    return nullptr;
}

TwoAxisAction* ActionSet::createTwoAxisAction(INPUT_TYPE left, INPUT_TYPE right, INPUT_TYPE up,
                                              INPUT_TYPE down) {
    GameBinding* l = getGameBinding(left);
    GameBinding* r = getGameBinding(right);
    GameBinding* u = getGameBinding(up);
    GameBinding* d = getGameBinding(down);
    if (!l || !r || !u || !d) {
        eng::Log::error("[ActionSet](createTwoAxisAction) An axis action is not registered");
        return nullptr;
    }
    return PlayerActionSet::createTwoAxisAction(&l->action(), &r->action(), &u->action(),
                                                &d->action());
}

// These four actions get no GameBinding, so the sweep in update does not report them as edges;
// they just feed the axis.
TwoAxisAction* ActionSet::createMouseDeltaAction() {
    PlayerAction* l = createPlayerAction("mouse_move_l");
    PlayerAction* r = createPlayerAction("mouse_move_r");
    PlayerAction* u = createPlayerAction("mouse_move_u");
    PlayerAction* d = createPlayerAction("mouse_move_d");
    l->addDefaultBinding(BindingSource::ofMouse(MouseControl::MoveLeft));
    r->addDefaultBinding(BindingSource::ofMouse(MouseControl::MoveRight));
    // Both vertical ways sit on one side, so any vertical motion presses it
    // and "mouse_move_d" stays unbound.
    u->addDefaultBinding(BindingSource::ofMouse(MouseControl::MoveDown));
    u->addDefaultBinding(BindingSource::ofMouse(MouseControl::MoveUp));
    return PlayerActionSet::createTwoAxisAction(l, r, u, d);
}

OneAxisAction* ActionSet::createScrollWeelAction() {
    GameBinding* up = getGameBinding(INPUT_TYPE::MOUSE_SCROLL_UP);
    GameBinding* down = getGameBinding(INPUT_TYPE::MOUSE_SCROLL_DOWN);
    if (!up || !down) {
        eng::Log::error(
            "[ActionSet](createScrollWeelAction) The scroll actions are not registered");
        return nullptr;
    }
    return createOneAxisAction(&up->action(), &down->action());
}

void ActionSet::update(float /*dt*/) {
    // By index: a listener may register more actions during the sweep.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Refers to the binding itself, not to the vector's slot, so it survives a listener that
        // registers more actions.
        GameBinding& b = *_actions[i];
        // An empty optional means no edge this frame. step sits in the initialiser, so bindings
        // advance even when there is no listener.
        if (std::optional<bool> edge = b.step(frame()); edge && _fireEvent)
            _fireEvent(b.type(), *edge);
    }
}

void ActionSet::beginRebinding(GameBinding& binding, bool controller) {
    // The options must be in place before listening starts.
    if (chooseListenOptions) chooseListenOptions(controller);
    listenForBinding(&binding.action());
}

void ActionSet::endSearch() {
    if (searchDone) searchDone();
}

// Ends the capture, then trades inputs. If an action on Space is rebound to E and a blocking
// binding holds E, that one is given the rebound action's defaultKey and the action gets E. Every
// path calls endSearch once and returns false.
bool ActionSet::onBindingFound(PlayerAction& action, const BindingSource& captured) {
    stopListening();
    // Escape cancels the search, so it cannot be captured as a binding.
    if (captured.kind == BindingSource::Kind::Key && captured.key == eng::Key::Escape) {
        endSearch();
        return false;
    }
    GameBinding* rebound = getGameBindingByName(action.name());
    if (!rebound) {
        endSearch();
        return false;
    }
    // At most one of these three holds a real control, and that one decides which kind of input is
    // traded below.
    const eng::Key key =
        captured.kind == BindingSource::Kind::Key ? captured.key : eng::Key::Unknown;
    const MouseControl mouse =
        captured.kind == BindingSource::Kind::Mouse ? captured.mouse : MouseControl::None;
    const ControllerControl control = captured.kind == BindingSource::Kind::Controller
                                          ? captured.controller
                                          : ControllerControl::None;
    for (const auto& other : _actions) {
        // Bindings without blockRebind are passed over, so they may share the input; the first
        // blocking collision ends the loop.
        if (!other->blockRebind() || !other->doesCollide(key, mouse, control)) continue;
        // The trade must happen before the rebound binding takes the captured input, while its
        // former one can still be read.
        if (key != eng::Key::Unknown) {
            other->setBindings(rebound->defaultKey(), true);
        } else if (mouse != MouseControl::None) {
            other->setBindings(rebound->defaultMouse(), true);
        } else {
            // Refusing here leaves everything as it was, since no binding has been changed yet.
            if (!other->allowControllerRebind()) {
                endSearch();
                return false;
            }
            other->setBindings(rebound->defaultController(), true);
        }
        break;
    }
    if (key != eng::Key::Unknown)
        rebound->setBindings(key, true);
    else if (mouse != MouseControl::None)
        rebound->setBindings(mouse, true);
    else
        rebound->setBindings(control, true);
    endSearch();
    return false;
}

}  // namespace pw
