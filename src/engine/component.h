// Behaviour attached to a scene object.
//
// Callbacks, all run by the world on the main thread:
//   awake        inside addComponent / instantiate, before the caller gets the
//                object back (deferred while the object is inactive)
//   onEnable / onDisable   whenever the component becomes active-and-enabled or stops being so
//   start        once, at the start of the first frame after creation in which it is enabled
//   fixedUpdate  every fixed step (0.02 s of game time; none while the time scale is 0)
//   update       every frame, after the fixed steps
//   lateUpdate   every frame, after the routines
//   onApplicationFocus / onApplicationPause / onApplicationQuit
//   onDestroy    when destruction is carried out (end of frame)
// Subscriptions made through subscribe() end with the component: they come
// off right after onDestroy (or when the component is deleted without
// callbacks, as the world's own teardown does), and from the moment
// destruction is carried out no handler of the component runs, not even
// one left in a raise that is under way.
// Within one kind of step components run in creation order, unless a
// component class declares `static constexpr int kExecutionOrder`: lower
// slots run earlier (board model before its view, for example).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/subscriptions.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    RectTransform* rectTransform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyRequested() const { return destroyRequested_; }

    template <class T>
    T* getComponent() const;

    // Runs the routine's first step now; the routine belongs to this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    int runningRoutineCount() const;

    // Handlers that live as long as this component.
    template <class... Args>
    void subscribe(Event<Args...>& event, std::type_identity_t<typename Event<Args...>::Fn> fn) {
        subscriptions_.add(event.subscribe([alive = aliveToken(), fn = std::move(fn)](Args... a) {
            if (*alive) fn(std::forward<Args>(a)...);
        }));
    }
    template <class T, class... Args>
    void subscribe(Event<Args...>& event, T* obj,
                   std::type_identity_t<void (T::*)(Args...)> method) {
        subscriptions_.add(event.subscribe([alive = aliveToken(), obj, method](Args... a) {
            if (*alive) (obj->*method)(std::forward<Args>(a)...);
        }));
    }

    int executionOrder() const { return order_; }
    std::uint64_t creationSequence() const { return seq_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}
    virtual void onDestroy() {}

    enum Hook : unsigned { kFixed = 1, kUpdate = 2, kLate = 4 };

protected:
    // For a component whose update only prepares what is drawn (and does
    // nothing while the world draws nothing): such a world leaves it out of
    // the update step until it draws again. Call it before the first start ends.
    void updateOnlyForDrawing() { drawOnlyUpdate_ = true; }

private:
    friend class GameObject;
    friend class World;

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroyRequested_ = false;
    bool drawOnlyUpdate_ = false;
    bool parked_ = false;  // held out of the update step by a world that draws nothing
    int order_ = 0;
    unsigned hooks_ = 0;
    std::uint64_t seq_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    Subscriptions subscriptions_;
};

template <class T>
constexpr int executionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; })
        return T::kExecutionOrder;
    else
        return 0;
}

// Which per-step hooks a class overrides, so that idle components cost nothing.
template <class T>
constexpr unsigned hookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        m |= Component::kFixed;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        m |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
        m |= Component::kLate;
    return m;
}

}  // namespace eng
