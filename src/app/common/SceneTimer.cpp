/*
 * Start makes an object to carry the timer, stores the action on it and starts run, which waits,
 * sets fired_, asks for the object's destruction and calls the action last. The action is stored
 * before the routine starts because run takes it from the member.
 */
#include "app/common/SceneTimer.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

SceneTimer* SceneTimer::Start(eng::World& world, float seconds, std::function<void()> action) {
    if (!world.activeScene()) return nullptr;
    eng::GameObject* object = world.createObject("SceneTimer");
    if (!object) return nullptr;
    auto* timer = object->addComponent<SceneTimer>();
    timer->action_ = std::move(action);
    timer->startRoutine(timer->run(seconds));
    return timer;
}

eng::Routine SceneTimer::run(float seconds) {
    co_await eng::waitSecondsRealtime(seconds);
    fired_ = true;
    // Taken first: the action may unload the scene that owns this timer.
    std::function<void()> action = std::move(action_);
    world().destroy(&gameObject());
    if (action) action();
}

}  // namespace app
