// A one-shot delay that belongs to the scene active when it starts: after
// so many seconds of unscaled time it runs its action once and goes. When
// that scene unloads first, the action never runs, so a step scheduled in
// a match cannot fire into the hub (or into a destroyed screen) after it.
#pragma once

#include <functional>

#include "engine/component.h"

namespace eng {
class World;
}

namespace app {

class SceneTimer : public eng::Component {
public:
    // Null when the world has no scene to own the timer.
    static SceneTimer* Start(eng::World& world, float seconds, std::function<void()> action);

    bool fired() const { return fired_; }

private:
    eng::Routine run(float seconds);

    std::function<void()> action_;
    bool fired_ = false;
};

}  // namespace app
