#include "engine/world.h"

#include <algorithm>
#include <iterator>

#include "engine/log.h"
#include "engine/scene.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Frame times summed in doubles drift by a few ulps; a wait that ends on a
// frame boundary must still end on that frame.
constexpr double kTimeEpsilon = 1e-9;

bool runsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder())
        return a->executionOrder() < b->executionOrder();
    return a->creationSequence() < b->creationSequence();
}
}  // namespace

World::World() {
    persistent_.name = "DontDestroyOnLoad";
    persistent_.handle = -1;
    persistent_.loaded = true;
    scenes_ = std::make_unique<SceneManager>(*this);
    activeScene_ = scenes_->defaultScene();
    drawList_.pictures = &pictures_;
    g_current = this;
}

World::~World() {
    // Tear down without callbacks into a half-destroyed world.
    for (auto& s : routines_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    routines_.clear();
    endOfFrame_.clear();
    // Newest first, like a stack: what an object subscribed to or borrowed
    // from an older one (a service, an event, a parent) is still there.
    std::vector<std::unique_ptr<GameObject>> order;
    order.reserve(objects_.size());
    for (auto& [ptr, obj] : objects_) {
        for (auto& c : obj->components_)
            c->routines_.clear();
        order.push_back(std::move(obj));
    }
    objects_.clear();
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a->created_ > b->created_; });
    for (auto& obj : order)
        obj.reset();
    if (g_current == this) g_current = nullptr;
}

World* World::current() {
    return g_current;
}

// --- objects --------------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent, bool rect) {
    auto owned = std::make_unique<GameObject>(this, std::move(name), rect);
    GameObject* g = owned.get();
    g->created_ = ++objectsCreated_;
    objects_.emplace(g, std::move(owned));
    if (parent) {
        g->scene_ = parent->scene_;
        g->transform_->parent_ = &parent->transform();
        parent->transform().children_.push_back(g->transform_.get());
    } else {
        attachToScene(g, buildingScene ? buildingScene : activeScene_);
    }
    g->refreshActive();
    return g;
}

void World::attachToScene(GameObject* obj, Scene* scene) {
    if (!scene || !scene->loaded) scene = scenes_->ensureActiveScene();
    obj->scene_ = scene;
    auto& roots = scene->roots;
    if (std::find(roots.begin(), roots.end(), obj) == roots.end()) roots.push_back(obj);
}

void World::detachFromScene(GameObject* obj) {
    if (!obj->scene_) return;
    auto& roots = obj->scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), obj), roots.end());
}

void World::dontDestroyOnLoad(GameObject* obj) {
    // Only whole trees move: a child goes with its root.
    while (obj->parent())
        obj = obj->parent();
    if (obj->scene_ == &persistent_) return;
    detachFromScene(obj);
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = &persistent_;
        for (Transform* c : g->transform_->children())
            stack.push_back(&c->gameObject());
    }
    persistent_.roots.push_back(obj);
}

void World::destroy(GameObject* obj, double delaySeconds) {
    if (!obj || obj->destroyRequested_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({Ref<Object>(obj), obj, nullptr, time_.time + delaySeconds});
        return;
    }
    obj->destroyRequested_ = true;
    destroyObjects_.emplace_back(obj);
}

void World::destroy(Component* comp, double delaySeconds) {
    if (!comp || comp->destroyRequested_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({Ref<Object>(comp), nullptr, comp, time_.time + delaySeconds});
        return;
    }
    destroyComponents_.emplace_back(comp);
    comp->destroyRequested_ = true;
}

void World::destroyImmediate(GameObject* obj) {
    if (obj && objects_.count(obj)) destroyObjectNow(obj);
}

void World::destroyComponentNow(Component* c) {
    if (!c->alive()) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
    c->stopAllRoutines();
    if (c->awoken_) c->onDestroy();
    c->markDead();
    c->subscriptions_.clear();
    listsDirty_ = true;
    // Each list holds a component at most once; searching from the back
    // finds it at once when a scene goes down newest first.
    auto drop = [c](std::vector<Component*>& v) {
        auto it = std::find(v.rbegin(), v.rend(), c);
        if (it != v.rend()) v.erase(std::next(it).base());
    };
    // Only a started component is in the step lists, and only for its hooks.
    if (!c->started_) {
        drop(pendingStart_);
        drop(waitingStart_);
    } else {
        if (c->hooks_ & Component::kFixed) drop(fixedList_);
        if (c->hooks_ & Component::kUpdate) drop(c->parked_ ? parkedUpdates_ : updateList_);
        if (c->hooks_ & Component::kLate) drop(lateList_);
    }
    auto& comps = c->go_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void World::destroyObjectNow(GameObject* obj) {
    if (!obj->alive()) return;
    // Children first, so that a parent's onDestroy still sees nothing half-gone above it.
    std::vector<Transform*> kids = obj->transform_->children();
    for (Transform* k : kids)
        destroyObjectNow(&k->gameObject());
    for (size_t i = obj->components_.size(); i-- > 0;) {
        if (i < obj->components_.size()) destroyComponentNow(obj->components_[i].get());
    }
    obj->transform_->detachFromParent();
    detachFromScene(obj);
    obj->markDead();
    objects_.erase(obj);
}

GameObject* World::find(std::string_view name) const {
    std::vector<GameObject*> stack;
    for (GameObject* r : allRoots()) {
        stack.assign(1, r);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (g->name() == name) return g;
            auto& ch = g->transform().children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
    return nullptr;
}

GameObject* World::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : allRoots())
        if (r->name() == rootName)
            if (GameObject* g = r->findChild(rest)) return g;
    return nullptr;
}

std::vector<GameObject*> World::allRoots() const {
    std::vector<GameObject*> out;
    for (Scene* s : scenes_->loadedScenes())
        out.insert(out.end(), s->roots.begin(), s->roots.end());
    out.insert(out.end(), persistent_.roots.begin(), persistent_.roots.end());
    return out;
}

// --- component life ---------------------------------------------------------------

void World::componentAdded(Component* c) {
    c->seq_ = nextSeq_++;
    pendingStart_.push_back(c);
    startsStale_ = true;
    if (c->go_->activeInHierarchy()) {
        c->awoken_ = true;
        c->awake();
        if (c->alive() && c->enabled_ && c->go_->activeInHierarchy() && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

void World::setEnabledState(Component* c, bool on) {
    if (!c->alive() || c->destroyRequested_) return;
    if (on) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && c->go_->activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
}

void World::componentEnabledChanged(Component* c) {
    startsStale_ = true;
    setEnabledState(c, c->enabled_ && c->go_->activeInHierarchy());
}

void World::activationChanged(GameObject* root) {
    startsStale_ = true;
    // Hooks below may change activations again: each nesting level has
    // its own lists, kept from call to call.
    if (activationDepth_ == activationScratch_.size())
        activationScratch_.push_back(std::make_unique<ActivationScratch>());
    ActivationScratch& scratch = *activationScratch_[activationDepth_++];
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{activationDepth_};
    std::vector<GameObject*>& stack = scratch.stack;
    stack.assign(1, root);
    // Record the old state, recompute, then call hooks on the difference.
    std::vector<std::pair<GameObject*, bool>>& before = scratch.before;
    before.clear();
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        before.emplace_back(g, g->activeInHierarchy_);
        for (Transform* c : g->transform_->children())
            stack.push_back(&c->gameObject());
    }
    root->refreshActive();
    for (auto& [g, was] : before) {
        if (g->activeInHierarchy_ == was) continue;
        // Copy: hooks may add components.
        std::vector<Component*>& comps = scratch.components;
        comps.clear();
        for (auto& c : g->components_)
            comps.push_back(c.get());
        for (Component* c : comps) {
            if (!g->activeInHierarchy_) c->stopAllRoutines();
            setEnabledState(c, g->activeInHierarchy_ && c->enabled_);
        }
    }
}

void World::insertSorted(std::vector<Component*>& list, Component* c) {
    auto it = std::upper_bound(list.begin(), list.end(), c, runsBefore);
    list.insert(it, c);
}

// --- the frame ----------------------------------------------------------------------

void World::step(double dt) {
    if (dt < 0) dt = 0;
    ++time_.frameCount;
    double scaled = std::min(dt, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(scaled);
    time_.unscaledTime += dt;
    time_.time += scaled;

    if (!drawsNothing && !parkedUpdates_.empty()) {
        for (Component* c : parkedUpdates_) {
            c->parked_ = false;
            insertSorted(updateList_, c);
        }
        parkedUpdates_.clear();
    }
    runStarts();
    runFixed();
    runList(updateList_, &Component::update);
    runAsync();
    runRoutines();
    runList(lateList_, &Component::lateUpdate);
    if (drawHook) drawHook();
    runEndOfFrame();
    runDestroy();
}

// Component::isActiveAndEnabled without the call, for the start pass's
// re-check of everything still waiting.
bool World::activeAndEnabled(const Component* c) {
    return c->enabled_ && c->go_->activeInHierarchy() && !c->destroyRequested_;
}

void World::runStarts() {
    // What waits is inactive, disabled or not yet awake, and only a new
    // component, an activation or an enable can change that: without one
    // since the last pass, this pass would start nothing.
    if (!startsStale_) return;
    startsStale_ = false;
    // Starts may create components; those start in this same step.
    for (int guard = 0; guard < 64 && !(pendingStart_.empty() && waitingStart_.empty()); ++guard) {
        // The waiting list is kept in run order: only what is new needs
        // sorting, and what is new usually comes in run order already.
        if (!std::is_sorted(pendingStart_.begin(), pendingStart_.end(), runsBefore))
            std::stable_sort(pendingStart_.begin(), pendingStart_.end(), runsBefore);
        startBatch_.clear();
        std::merge(waitingStart_.begin(), waitingStart_.end(), pendingStart_.begin(),
                   pendingStart_.end(), std::back_inserter(startBatch_), runsBefore);
        pendingStart_.clear();
        waitingStart_.clear();
        for (Component* c : startBatch_) {
            if (!c->alive()) continue;
            if (!activeAndEnabled(c) || !c->awoken_) {
                waitingStart_.push_back(c);
                continue;
            }
            c->started_ = true;
            c->start();
            if (!c->alive()) continue;
            if (c->hooks_ & Component::kFixed) insertSorted(fixedList_, c);
            if (c->hooks_ & Component::kUpdate) {
                if (c->drawOnlyUpdate_ && drawsNothing) {
                    c->parked_ = true;
                    parkedUpdates_.push_back(c);
                } else {
                    insertSorted(updateList_, c);
                }
            }
            if (c->hooks_ & Component::kLate) insertSorted(lateList_, c);
        }
        startBatch_.clear();
        // Not yet enabled: try again next frame, after anything new (what is
        // in the pending list now was added by this batch's starts).
        if (!waitingStart_.empty() && pendingStart_.empty()) break;
    }
}

void World::runList(std::vector<Component*>& list, void (Component::*hook)()) {
    // Lists only grow in the start step and shrink at destruction, so
    // indices are stable while a step runs.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->enabled_ && c->go_->activeInHierarchy() && !c->destroyRequested_) (c->*hook)();
    }
}

void World::runFixed() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    // Small epsilon: 0.02 + 0.02 + ... in doubles must not lose a step.
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.fixedTime += Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = static_cast<float>(Time::kFixedDeltaTime);
        runList(fixedList_, &Component::fixedUpdate);
        fixedStepped.raise();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::queueOperation(AsyncOp op, std::function<bool(AsyncOperation&)> advance) {
    operations_.push_back({std::move(op), time_.frameCount, std::move(advance)});
}

void World::runAsync() {
    // Operations queued during this pass wait for the next frame.
    std::vector<PendingOp> ops;
    ops.swap(operations_);
    std::vector<PendingOp> keep;
    for (auto& p : ops) {
        if (p.queuedFrame >= time_.frameCount || !p.advance(*p.op)) {
            keep.push_back(std::move(p));
            continue;
        }
        if (!p.op->isDone()) p.op->complete();
    }
    keep.insert(keep.end(), std::make_move_iterator(operations_.begin()),
                std::make_move_iterator(operations_.end()));
    operations_ = std::move(keep);
}

// --- routines ---------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::error("Routine failed with an unknown error");
    }
}

std::shared_ptr<RoutineState> World::startRoutine(Component* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    if (!s->handle) {
        s->done = true;
        return s;
    }
    s->owner = owner;
    s->world = this;
    s->seq = nextRoutineSeq_++;
    s->self = s;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    if (owner) {
        // A component that starts many short routines (a board's tweens)
        // would otherwise keep a dead entry for each of them.
        auto& own = owner->routines_;
        if (own.size() == own.capacity())
            std::erase_if(own, [](const std::weak_ptr<RoutineState>& w) {
                auto r = w.lock();
                return !r || r->finished();
            });
        own.push_back(s);
    }
    resume(s);
    return s;
}

void World::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished() || s->running) return;
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->waitingOn.reset();
    s->op.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) s->done = true;
    if (s->finished()) finishRoutine(s);
}

void World::stopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished()) return;
    s->stopped = true;
    if (!s->running) finishRoutine(s);  // a running routine is finished when it yields
}

void World::finishRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->handle) {
        auto h = s->handle;
        s->handle = {};
        h.destroy();
    }
    s->done = true;
    s->self.reset();
    s->predicate = nullptr;
    s->waitingOn.reset();
    s->op.reset();
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto& w : waiters)
        if (!w->finished() && w->wait == WaitKind::Routine) resume(w);
}

void World::runRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The list keeps the state alive through the pass (only the erase
        // below drops entries); the handle is copied only to resume, since
        // resuming may grow the list.
        RoutineState* s = routines_[i].get();
        if (s->finished() || s->running) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                ready = time_.frameCount >= s->minFrame;
                break;
            case WaitKind::GameTime:
                ready = time_.frameCount >= s->minFrame && time_.time + kTimeEpsilon >= s->until;
                break;
            case WaitKind::RealTime:
                ready = time_.frameCount >= s->minFrame &&
                        time_.unscaledTime + kTimeEpsilon >= s->until;
                break;
            case WaitKind::Until:
                ready = time_.frameCount >= s->minFrame && s->predicate();
                break;
            case WaitKind::While:
                ready = time_.frameCount >= s->minFrame && !s->predicate();
                break;
            default:
                break;
        }
        if (ready) resume(std::shared_ptr<RoutineState>(routines_[i]));
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished(); }),
        routines_.end());
}

void World::runEndOfFrame() {
    // Swapped with a kept batch, so that neither list gives up its storage;
    // what waits from here on waits for the next frame's end.
    endOfFrameBatch_.swap(endOfFrame_);
    for (auto& s : endOfFrameBatch_)
        if (!s->finished() && s->wait == WaitKind::EndOfFrame) resume(s);
    endOfFrameBatch_.clear();
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->finished()) ++n;
    return n;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::Routine;
    st->waitingOn = target;
    target->waiters.push_back(st->self.lock());
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    const Time& t = st->world->time();
    st->wait = kind;
    st->minFrame = t.frameCount + 1;
    switch (kind) {
        case WaitKind::GameTime:
            st->until = t.time + seconds;
            break;
        case WaitKind::RealTime:
            st->until = t.unscaledTime + seconds;
            break;
        case WaitKind::Until:
        case WaitKind::While:
            st->predicate = std::move(predicate);
            break;
        case WaitKind::EndOfFrame:
            st->world->waitEndOfFrame(st->self.lock());
            break;
        default:
            break;
    }
}

void AsyncAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    st->wait = WaitKind::Async;
    st->op = op;
    std::weak_ptr<RoutineState> weak = st->self;
    World* world = st->world;
    st->opWaits.subscribe(op->completed, [weak, world](AsyncOperation&) {
        if (auto s = weak.lock(); s && !s->finished() && s->wait == WaitKind::Async)
            world->resume(s);
    });
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    started = st->world->startRoutine(st->owner, std::move(child));
    if (started->finished()) return false;
    st->wait = WaitKind::Routine;
    st->waitingOn = started;
    started->waiters.push_back(st->self.lock());
    return true;
}

Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

// --- destruction and broadcasts --------------------------------------------------------

void World::runDestroy() {
    if (!delayed_.empty()) {
        // Compacted in place, in order (requesting a destruction now adds no
        // delayed one).
        std::size_t kept = 0;
        for (std::size_t i = 0; i < delayed_.size(); ++i) {
            DelayedDestroy& d = delayed_[i];
            if (!d.target) continue;
            if (d.at <= time_.time) {
                if (d.obj)
                    destroy(d.obj);
                else
                    destroy(d.comp);
            } else {
                if (kept != i) delayed_[kept] = std::move(d);
                ++kept;
            }
        }
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(kept), delayed_.end());
    }
    // Destruction hooks may request more; those go in this same pass. The
    // batches swap with the request lists, so neither gives up its storage.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        componentBatch_.swap(destroyComponents_);
        for (auto& c : componentBatch_)
            if (c) destroyComponentNow(c.get());
        componentBatch_.clear();
        objectBatch_.swap(destroyObjects_);
        for (auto& o : objectBatch_)
            if (o) destroyObjectNow(o.get());
        objectBatch_.clear();
    }
}

template <class Fn>
void World::forEachAwake(Fn&& fn) {
    // Broadcasts are rare: the creation-order list is made for each.
    std::vector<Component*> all;
    for (const auto& [ptr, obj] : objects_)
        for (const auto& c : obj->components_)
            if (c->seq_ != 0) all.push_back(c.get());
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        return a->creationSequence() < b->creationSequence();
    });
    std::vector<Ref<Component>> list(all.begin(), all.end());
    for (auto& r : list)
        if (Component* c = r.get(); c && c->awoken_ && !c->destroyRequested_) fn(c);
}

void World::sendFocus(bool focused) {
    forEachAwake([focused](Component* c) { c->onApplicationFocus(focused); });
}
void World::sendPause(bool paused) {
    forEachAwake([paused](Component* c) { c->onApplicationPause(paused); });
}
void World::sendQuit() {
    forEachAwake([](Component* c) { c->onApplicationQuit(); });
}

}  // namespace eng
