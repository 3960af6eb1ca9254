// Component types that templates can name, each with a factory that adds the
// component and reads its fields from the template entry.
//
// Process-wide. Register from an explicit set-up function that the app or a
// test calls (a static registrar object in a static library can be dropped
// by the linker). Main thread only.
//
//   ComponentRegistry::add<Spinner>("Spinner", [](Spinner& s, const nlohmann::json& f,
//                                                  TemplateContext& ctx) {
//       s.speed = jsonFloat(f, "speed", 90);
//       ctx.bind("Panel/Label", s.label);
//   });
//
// Fields are read before the component's awake: instantiate adds components
// while the new objects are still inactive and wakes them afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/template_context.h"
#include "engine/game_object.h"

namespace eng {

class ComponentRegistry {
public:
    // `fields` is the whole component entry, "type" included.
    using Factory =
        std::function<Component*(GameObject&, const nlohmann::json& fields, TemplateContext&)>;
    template <class T>
    using FieldReader = std::function<void(T&, const nlohmann::json& fields, TemplateContext&)>;

    // Registering a name again replaces its factory (with a warning).
    template <class T>
    static void add(std::string typeName, FieldReader<T> reader = {});
    static void addFactory(std::string typeName, Factory factory);
    static bool remove(std::string_view typeName);

    static bool contains(std::string_view typeName);
    // A copy, so that a factory may register types while a build runs.
    static Factory find(std::string_view typeName);
    static std::vector<std::string> typeNames();  // sorted
};

template <class T>
void ComponentRegistry::add(std::string typeName, FieldReader<T> reader) {
    addFactory(std::move(typeName),
               [reader = std::move(reader)](GameObject& go, const nlohmann::json& fields,
                                            TemplateContext& ctx) -> Component* {
                   T* c = go.addComponent<T>();
                   if (reader) reader(*c, fields, ctx);
                   return c;
               });
}

}  // namespace eng
