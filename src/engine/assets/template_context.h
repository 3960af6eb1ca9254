// What a component's field reader sees while a template is instantiated:
// the template's root and a way to reach the other objects of the same
// template by path. Lives only for the duration of instantiate; readers must
// not keep it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.h"
#include "engine/log.h"

namespace eng {

class World;
struct Template;

class TemplateContext {
public:
    // `source`: the template whose own root holds the entries being read,
    // when they are not a copy (a nested template with overrides is one).
    TemplateContext(World& world, std::string templateName,
                    std::vector<std::function<void()>>* afterBuild,
                    const Template* source = nullptr)
        : world_(world),
          templateName_(std::move(templateName)),
          afterBuild_(afterBuild),
          source_(source) {}

    World& world() const { return world_; }
    const std::string& templateName() const { return templateName_; }
    // The object made from the template's root entry.
    GameObject* root() const { return root_; }
    void setRoot(GameObject* root) { root_ = root; }

    // The object at `path` below the template root ("Panel/Label"; "" or "."
    // is the root). Every object of the instantiation exists by the time
    // field readers run. A miss logs a warning and gives null.
    GameObject* resolve(std::string_view path) const;

    // Runs after every object and component of the whole instantiation
    // exists and before any of their awakes: the place to look up another
    // object's components.
    void afterBuild(std::function<void()> fn);

    // Sets `slot` after the build to the T on the object at `path` (or to the
    // object itself when T is GameObject). `slot` must outlive the build,
    // which a member of the component being read does.
    template <class T>
    void bind(std::string_view path, T*& slot);

    // What `make` gives for `entry` (an entry of the template being read),
    // made once per template and kept with it; made afresh on every call
    // when the entries are a copy. A null result is kept as well.
    template <class T>
    std::shared_ptr<const T> derived(const nlohmann::json& entry,
                                     const std::function<std::shared_ptr<const T>()>& make) {
        return std::static_pointer_cast<const T>(derivedValue(
            entry, typeid(T), [&]() -> std::shared_ptr<const void> { return make(); }));
    }

private:
    std::shared_ptr<const void> derivedValue(
        const nlohmann::json& entry, std::type_index type,
        const std::function<std::shared_ptr<const void>()>& make);

    World& world_;
    std::string templateName_;
    GameObject* root_ = nullptr;
    std::vector<std::function<void()>>* afterBuild_;
    const Template* source_;
};

template <class T>
void TemplateContext::bind(std::string_view path, T*& slot) {
    afterBuild([this, p = std::string(path), &slot] {
        GameObject* g = resolve(p);
        if (!g) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            slot = g;
        } else {
            slot = g->getComponent<T>();
            if (!slot)
                Log::warning("Object '" + p + "' in template '" + templateName_ +
                             "' lacks the component a reference needs");
        }
    });
}

}  // namespace eng
