// The game's actions over a player action set: one GameBinding per
// registered INPUT_TYPE, in registration order. Each frame's sweep turns
// every binding's value into down and up edges and reports each through the
// edge callback at once, so a listener runs before later bindings are
// looked at. Rebinding captures one input, hands a colliding binding the
// rebound one's old input, and keeps the bindings itself (the player action
// set's own capture is always refused).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "pw/input/GameBinding.h"
#include "pw/input/PlayerActionSet.h"

namespace pw {

class ActionSet : public PlayerActionSet {
public:
    using FireEvent = std::function<void(INPUT_TYPE, bool)>;
    using Bind = std::function<void(PlayerAction&)>;

    explicit ActionSet(FireEvent fireEvent);

    // Creates the player action named after the type, then lets `bind`
    // attach its default bindings.
    GameBinding& addAction(INPUT_TYPE type, bool allowControllerRebind, bool blockRebind,
                           const Bind& bind, std::vector<INPUT_TYPE> secondary = {});

    // The first binding of that type or name; null when there is none.
    GameBinding* getGameBinding(INPUT_TYPE type) const;
    GameBinding* getGameBindingByName(std::string_view name) const;
    const std::vector<std::unique_ptr<GameBinding>>& bindings() const { return _actions; }

    // Null, with an error logged, when one of the types is not registered.
    TwoAxisAction* createTwoAxisAction(INPUT_TYPE left, INPUT_TYPE right, INPUT_TYPE up,
                                       INPUT_TYPE down);
    TwoAxisAction* createMouseDeltaAction();
    OneAxisAction* createScrollWeelAction();

    // The edge sweep over this frame's input (updateDevices comes first).
    void update(float dt);

    void beginRebinding(GameBinding& binding, bool controller);

    // Set by the hub: picks the listening options for a rebinding, and
    // hears when a rebinding search ends.
    std::function<void(bool controller)> chooseListenOptions;
    std::function<void()> searchDone;

private:
    bool onBindingFound(PlayerAction& action, const BindingSource& captured);
    void endSearch();

    FireEvent _fireEvent;
    std::vector<std::unique_ptr<GameBinding>> _actions;
};

}  // namespace pw
