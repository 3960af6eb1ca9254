// A scene object: name, active flag, transform, ordered children and
// components. Created and destroyed through the World, which owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace eng {

class World;
struct Scene;

// Owns its transform and components through unique_ptr, while the links to the world, the scene
// and other objects are plain pointers that own nothing.
class GameObject : public Object {
public:
    GameObject(World* world, std::string name, bool rect);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    bool persistent() const;

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const { return transform_->asRect(); }
    // Swaps the plain transform for a rect transform, keeping the hierarchy.
    RectTransform& ensureRectTransform();

    GameObject* parent() const;
    // A null parent makes this object a root.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* findChild(std::string_view path) const;  // "A/B/C" below this object
    std::vector<GameObject*> childObjects() const;

    // The object's own flag, whatever its ancestors are; activeInHierarchy also needs every
    // ancestor to be active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer = 0;
    std::string tag;

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Depth first, self first, children in order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Internal, used by Transform and World.
    void onParentChanged();
    int rootIndex() const;
    void setRootIndex(int index);

private:
    friend class World;
    template <class T, class Fn>
    void walk(bool includeInactive, Fn&& fn) const;
    void registerComponent(Component* c, int order, unsigned hooks);
    void refreshActive();  // recompute activeInHierarchy for this subtree

    World* world_;
    std::uint64_t created_ = 0;  // the world's creation count; teardown runs newest first
    std::string name_;
    // Set by the constructor and replaced by ensureRectTransform, so hold the GameObject rather
    // than the address of its transform.
    std::unique_ptr<Transform> transform_;
    // In order of adding, which is also the order in which lookups search.
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // A cached result that refreshActive renews; changing activeSelf_ alone does not update it.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
};

// --- templates --------------------------------------------------------------

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Set only after T's constructor has run, so that constructor must not call transform(),
    // world() or anything else that goes through the object.
    raw->go_ = this;
    components_.push_back(std::move(owned));
    // Comes last, when the component is already in the list and can be found by getComponent. The
    // returned pointer survives later additions, because growth of the vector moves the owners and
    // not the components.
    registerComponent(raw, executionOrderOf<T>(), hookMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    // The dynamic_cast also matches types derived from T. Components marked for destruction are
    // passed over, so a replacement added after one is found instead.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T, class Fn>
void GameObject::walk(bool includeInactive, Fn&& fn) const {
    // Stops the descent as well: nothing below an inactive object can be active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    // fn must not add components to the object being visited, since growth of the vector would
    // invalidate this loop.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested())
            if (!fn(t)) return;
    for (Transform* child : transform_->children())
        child->gameObject().walk<T>(includeInactive, fn);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Own search so that the first hit in hierarchy order wins.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    // Each child's subtree is searched to the bottom before the next child. With children B and C,
    // a match on a grandchild under B wins over one on C itself.
    for (Transform* child : transform_->children()) {
        found = child->gameObject().getComponentInChildren<T>(includeInactive);
        if (found) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Returning true keeps the walk going, so all matches are collected.
    walk<T>(includeInactive, [&out](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts with this object, and does not check whether it or its ancestors are active.
    for (const GameObject* g = this; g; g = g->parent())
        if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
}

// Defined here because it needs the complete GameObject type.
template <class T>
T* Component::getComponent() const {
    return go_->getComponent<T>();
}

}  // namespace eng
