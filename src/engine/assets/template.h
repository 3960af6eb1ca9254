// Templates: trees of scene objects described in JSON, instantiated by name.
//
// File `<name>.prefab.json` in a package (or under the built-in resources):
//
//   {
//     "name": "Button",                 object name (default "GameObject")
//     "active": true,                   own active flag (default true)
//     "layer": 0, "tag": "",
//     "rect": {                         gives the object a RectTransform; each key optional
//       "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//       "sizeDelta": [0, 0], "anchoredPosition": [0, 0]
//     },
//     "position": [x, y, z],            local position, applied after "rect"
//     "rotation": 0,                    degrees about z
//     "scale": [1, 1, 1],
//     "components": [ {"type": "Image", "color": [1, 1, 1, 1], "sprite": "btn"}, ... ],
//     "children": [ { ...same shape... }, ... ]
//   }
//
// An object also gets a RectTransform when its parent has one, so a UI tree
// needs "rect" only where it sets rect values.
//
// A child entry {"template": "OtherName"} instantiates another template of the
// same package there; {"resource": "Prefabs/Other"} one from the built-in
// resources (through world.service<AssetStore>()). Other keys of such an
// entry override the nested root's: objects ("rect") merge key by key,
// "children" and "components" are appended, anything else is replaced.
//
// Component entries name a type registered with ComponentRegistry; the rest
// of the entry is that type's fields. Unknown types are skipped with a
// warning. References to other objects are paths relative to the template
// root ("target": "Panel/Label"), resolved through TemplateContext.
//
// Order inside instantiate: every object is created (inactive for now), then
// components are added depth-first, parent before children, and their
// fields read; then afterBuild hooks run; then objects take their own active
// flags in the same depth-first order, which runs each component's awake and
// onEnable. So when instantiate returns, every awake under an active object
// has run; components under an inactive object wake when it is activated.
//
// A field reader that turns an entry into something costly (a rig from a
// "skeleton" field) can keep the result with the template through
// TemplateContext::derived: later instantiations of the same template reuse
// it. A template read again (a changed file, a package opened anew) is a new
// object and starts with nothing kept; a template's root must not be changed
// once it has been instantiated.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

class AssetPackage;
class GameObject;
class World;

// Values made from entries of one template's root, keyed by the entry's
// address and the value's type. A copy or move starts empty: its keys would
// name another root's entries.
class TemplateMemo {
public:
    TemplateMemo() = default;
    TemplateMemo(const TemplateMemo&) {}
    TemplateMemo(TemplateMemo&&) noexcept {}
    TemplateMemo& operator=(const TemplateMemo&) {
        kept_.clear();
        return *this;
    }
    TemplateMemo& operator=(TemplateMemo&&) noexcept {
        kept_.clear();
        return *this;
    }

    // The kept value (null ones too: a failure is not tried again), or what
    // `make` gives, then kept.
    template <class Make>
    std::shared_ptr<const void> get(const void* entry, std::type_index type, Make&& make) {
        const Key key{entry, type};
        if (auto it = kept_.find(key); it != kept_.end()) return it->second;
        std::shared_ptr<const void> made = make();
        kept_.emplace(key, made);
        return made;
    }
    std::size_t size() const { return kept_.size(); }

private:
    using Key = std::pair<const void*, std::type_index>;
    std::map<Key, std::shared_ptr<const void>> kept_;
};

struct Template {
    std::string name;
    nlohmann::json root;
    // Where nested {"template": ...} entries are looked up; empty for one built in code.
    std::weak_ptr<AssetPackage> package;
    // See TemplateContext::derived. Main thread only, as instantiation is.
    mutable TemplateMemo memo;

    // Null (and an error naming the template) for malformed JSON or a root that is not an object.
    static std::shared_ptr<const Template> parse(std::string name, std::string_view text,
                                                 std::weak_ptr<AssetPackage> package = {});
    static std::shared_ptr<const Template> fromJson(std::string name, nlohmann::json root,
                                                    std::weak_ptr<AssetPackage> package = {});
};

// Builds the whole tree under `parent` (the active scene's roots when null).
// With worldPositionStays the root's position, rotation and scale are taken
// as world values; otherwise as local ones under `parent`. Null when the
// root entry cannot be built.
GameObject* instantiate(World& world, const Template& tmpl, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace eng
