// The world: every scene object, the frame loop and the routines.
//
// One frame (step), in this order:
//   1. start      of components created since the last frame (and any created by those starts)
//   2. fixed      as many fixed steps of 0.02 s as the scaled-time accumulator holds
//   3. update     per-frame step
//   4. async      pending operations (scene loads and unloads) advance and complete
//   5. routines   waiting routines whose wait is over resume, in start order
//   6. late       late step
//   7. draw       the backend's draw hook
//   8. endOfFrame routines waiting for the end of the frame
//   9. destroy    deferred destruction (and delayed destruction that is due)
// Within steps 1, 2, 3 and 6 components run by execution slot, then by
// creation order. A component created during a frame gets its first start
// in the next frame; its first update follows its start.
// Destroying the World itself runs no callbacks (no onDisable/onDestroy):
// subscriptions made through Component::subscribe still end then, in the
// component's destructor, so an event outliving the world (a static one)
// calls nothing that is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/async_op.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/runtime_pictures.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace eng {

class SceneManager;

struct Scene {
    std::string name;
    int handle = 0;
    bool loaded = false;
    std::vector<GameObject*> roots;  // ordered
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive (game code that reads
    // time or finds objects statically goes through this).
    static World* current();

    // --- objects ---
    GameObject* createObject(std::string name, GameObject* parent = nullptr, bool rect = false);
    GameObject* createUIObject(std::string name, GameObject* parent = nullptr) {
        return createObject(std::move(name), parent, true);
    }
    // Deferred to the end of the frame, or after delaySeconds of game time.
    void destroy(GameObject* obj, double delaySeconds = 0);
    void destroy(Component* comp, double delaySeconds = 0);
    // Right now; for scene unloads and teardown.
    void destroyImmediate(GameObject* obj);
    void dontDestroyOnLoad(GameObject* obj);

    GameObject* find(std::string_view name) const;      // first active object with the name
    GameObject* findPath(std::string_view path) const;  // "Root/Child/Leaf" from a root
    std::vector<GameObject*> allRoots() const;
    size_t objectCount() const { return objects_.size(); }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;

    // --- scenes ---
    SceneManager& scenes() { return *scenes_; }
    Scene* persistentScene() { return &persistent_; }
    Scene* activeScene() { return activeScene_; }
    void setActiveScene(Scene* s) { activeScene_ = s; }
    // Objects created while a builder runs go into this scene.
    Scene* buildingScene = nullptr;

    // --- input and drawing (fed and painted by the backend) ---
    Input& input() { return input_; }
    DrawList& drawList() { return drawList_; }
    // Pictures made at run time, drawn by name (runtime_pictures.h).
    RuntimePictures& pictures() { return pictures_; }
    // Named services attached by the application (assets, audio, prefs...).
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T).name());
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void setService(T* s) {
        services_[typeid(T).name()] = s;
    }

    // --- time and the frame ---
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    void step(double unscaledDeltaSeconds);
    std::function<void()> drawHook;
    // Set for a world that is never drawn (the headless match runner): what
    // only shows, particle emitters, then does no work; what updates only
    // for drawing is held out of the update step while it is set.
    bool drawsNothing = false;
    // The game's own request to end the run (a quit button); the frame
    // loop polls it after each frame.
    bool quitRequested = false;
    Event<> fixedStepped;  // after each fixed step's components

    // Application callbacks from the backend.
    void sendFocus(bool focused);
    void sendPause(bool paused);
    void sendQuit();

    // An operation advanced once per frame in the async step, from the frame
    // after it was queued; `advance` returns true when finished.
    void queueOperation(AsyncOp op, std::function<bool(AsyncOperation&)> advance);

    // --- routines (used by Component and the awaiters) ---
    std::shared_ptr<RoutineState> startRoutine(Component* owner, Routine routine);
    void stopRoutine(const std::shared_ptr<RoutineState>& s);
    void resume(const std::shared_ptr<RoutineState>& s);
    void waitEndOfFrame(const std::shared_ptr<RoutineState>& s) { endOfFrame_.push_back(s); }
    size_t routineCount() const;

    // --- internal, used by GameObject / Component ---
    void componentAdded(Component* c);
    void activationChanged(GameObject* root);
    void componentEnabledChanged(Component* c);
    void attachToScene(GameObject* obj, Scene* scene);
    void detachFromScene(GameObject* obj);

private:
    void runStarts();
    static bool activeAndEnabled(const Component* c);
    void runFixed();
    void runList(std::vector<Component*>& list, void (Component::*hook)());
    void runAsync();
    void runRoutines();
    void runEndOfFrame();
    void runDestroy();
    void insertSorted(std::vector<Component*>& list, Component* c);
    void setEnabledState(Component* c, bool on);
    void destroyObjectNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void finishRoutine(const std::shared_ptr<RoutineState>& s);
    template <class Fn>
    void forEachAwake(Fn&& fn);

    Time time_;
    Input input_;
    RuntimePictures pictures_;
    DrawList drawList_;
    std::unordered_map<std::string, void*> services_;
    double fixedAccumulator_ = 0;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t objectsCreated_ = 0;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<SceneManager> scenes_;
    Scene persistent_;
    Scene defaultScene_;
    Scene* activeScene_ = nullptr;

    // Created and not yet started: new ones in creation order, and those
    // found inactive, disabled or asleep, in run order.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> waitingStart_;
    std::vector<Component*> startBatch_;  // reused by each start pass
    // Set by whatever can make a waiting component startable.
    bool startsStale_ = false;
    struct ActivationScratch {
        std::vector<GameObject*> stack;
        std::vector<std::pair<GameObject*, bool>> before;
        std::vector<Component*> components;
    };
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
    std::size_t activationDepth_ = 0;
    std::vector<Component*> fixedList_, updateList_, lateList_;
    // Started while the world drew nothing; back in the update list once it draws.
    std::vector<Component*> parkedUpdates_;
    bool listsDirty_ = false;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrameBatch_;
    std::uint64_t nextRoutineSeq_ = 1;

    struct PendingOp {
        AsyncOp op;
        std::int64_t queuedFrame;
        std::function<bool(AsyncOperation&)> advance;
    };
    std::vector<PendingOp> operations_;

    struct DelayedDestroy {
        Ref<Object> target;
        GameObject* obj;
        Component* comp;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<GameObject>> objectBatch_;  // reused by each destroy pass
    std::vector<Ref<Component>> componentBatch_;
};

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : allRoots()) {
        auto v = root->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
    for (GameObject* root : allRoots())
        if (auto* t = root->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace eng
