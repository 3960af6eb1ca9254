/*
 * Keeps an object's place in the tree, its scene and its active state, and carries component
 * requests to the world. Parent and child links live in the transforms, so hierarchy calls go
 * through them and come back as objects. A change of parent, active flag or component is stored
 * first and then reported to the world. An object without a parent is attached to its scene, and
 * one with a parent is detached from it.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/world.h"

namespace eng {

GameObject::GameObject(World* world, std::string name, bool rect)
    : world_(world), name_(std::move(name)) {
    if (rect)
        transform_ = std::make_unique<RectTransform>(this);
    else
        transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() = default;

bool GameObject::persistent() const {
    return scene_ == world_->persistentScene();
}

// Returns the existing rect transform if there is one. Otherwise the old Transform is destroyed,
// so pointers and references to it must not be kept across this call.
RectTransform& GameObject::ensureRectTransform() {
    if (auto* r = transform_->asRect()) return *r;
    auto rect = std::make_unique<RectTransform>(this);
    Transform& old = *transform_;
    rect->localRotation_ = old.localRotation_;
    rect->localScale_ = old.localScale_;
    rect->parent_ = old.parent_;
    rect->children_ = old.children_;
    // The new transform takes the old one's slot in the parent's list, which keeps the sibling
    // order.
    if (rect->parent_) {
        auto& sib = rect->parent_->children_;
        std::replace(sib.begin(), sib.end(), &old, static_cast<Transform*>(rect.get()));
    }
    for (Transform* c : rect->children_)
        c->parent_ = rect.get();
    // Copied out now because the next line destroys the old transform.
    Vec3 p = old.localPosition_;
    transform_ = std::move(rect);
    transform_->setLocalPosition(p);
    return *transform_->asRect();
}

GameObject* GameObject::parent() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    transform_->setParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

GameObject* GameObject::findChild(std::string_view path) const {
    Transform* t = transform_->find(path);
    return t ? &t->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> out;
    for (Transform* c : transform_->children())
        out.push_back(&c->gameObject());
    return out;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activationChanged(this);
}

// Reads the parent's cached flag without recomputing it, so start at the topmost object that
// changed. A child with its own flag on still ends up inactive under an inactive parent.
void GameObject::refreshActive() {
    GameObject* p = parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->activeInHierarchy_);
    for (Transform* c : transform_->children())
        c->gameObject().refreshActive();
}

void GameObject::onParentChanged() {
    GameObject* p = parent();
    if (p) {
        world_->detachFromScene(this);
        // A subtree moved under another scene's object joins that scene.
        if (p->scene_ != scene_) {
            // Each object stores its own scene pointer, so the descendants must be updated along
            // with the moved object.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->scene_ = p->scene_;
                for (Transform* c : g->transform_->children())
                    stack.push_back(&c->gameObject());
            }
        }
    } else {
        // An object that loses its parent becomes a root of the scene it was already in.
        world_->attachToScene(this, scene_);
    }
    world_->activationChanged(this);
}

// Gives 0 without a scene, and the number of roots when this object is not among them.
int GameObject::rootIndex() const {
    if (!scene_) return 0;
    auto& roots = scene_->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// For objects that are already roots, since the insert happens even if nothing was removed. The
// index counts places after the removal: with roots A, B, C, moving A to 2 gives B, C, A, and a
// larger index is clamped to the same result.
void GameObject::setRootIndex(int index) {
    if (!scene_) return;
    auto& roots = scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

// Order and hooks are filled in before the world is told, so it can already read them.
void GameObject::registerComponent(Component* c, int order, unsigned hooks) {
    c->order_ = order;
    c->hooks_ = hooks;
    world_->componentAdded(c);
}

// --- Component ----------------------------------------------------------------

Transform& Component::transform() const {
    return go_->transform();
}
RectTransform* Component::rectTransform() const {
    return go_->rectTransform();
}
World& Component::world() const {
    return go_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_->activeInHierarchy() && !destroyRequested_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    go_->world().componentEnabledChanged(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!go_->activeInHierarchy()) return {};  // inactive objects run no routines
    auto s = go_->world().startRoutine(this, std::move(routine));
    return RoutineHandle(s);
}

// Empty handles and routines owned by another component are ignored.
void Component::stopRoutine(const RoutineHandle& handle) {
    if (handle.state() && handle.state()->owner == this) go_->world().stopRoutine(handle.state());
}

void Component::stopAllRoutines() {
    // The list is moved out first, so stopping a routine can change routines_ without upsetting
    // the loop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list)
        if (auto s = w.lock()) go_->world().stopRoutine(s);
    routines_.clear();
}

int Component::runningRoutineCount() const {
    int n = 0;
    for (auto& w : routines_)
        if (auto s = w.lock(); s && !s->finished()) ++n;
    return n;
}

}  // namespace eng
