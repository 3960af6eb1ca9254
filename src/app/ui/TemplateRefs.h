// Reading a screen template's references to its own objects: a field that
// names an object path binds a component (or the object) to a slot, and a
// field that names a button wires its click. A field left out binds and
// wires nothing, quietly; a path that misses is logged by the template.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/template_context.h"
#include "engine/assets/template_fields.h"

namespace app {

template <class T>
void bindRef(eng::TemplateContext& ctx, const nlohmann::json& fields, std::string_view key,
             T*& slot) {
    const std::string path = eng::jsonString(fields, key);
    if (!path.empty()) ctx.bind(path, slot);
}

// The T on the object at `path` once the build is done (call it from an
// afterBuild step); null for an empty path or an object without a T.
template <class T>
T* partAt(const eng::TemplateContext& ctx, const std::string& path) {
    eng::GameObject* object = path.empty() ? nullptr : ctx.resolve(path);
    return object ? object->getComponent<T>() : nullptr;
}

// After the build: `onClick` runs on each click of the Button at that path.
void wireClick(eng::TemplateContext& ctx, const nlohmann::json& fields, std::string_view key,
               std::function<void()> onClick);

}  // namespace app
