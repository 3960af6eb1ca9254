// A screen template: an object template whose root carries a screen
// component, and the screen id written on that component. The id is what
// the screen list compares, so it is read once, without instantiating.
//
// Screen component types are registered here (and with the engine's
// component registry) so that a template's screen entry can be told apart
// from its other components. "Screen" itself is registered by
// registerScreenComponents(): a screen with no behaviour of its own, for
// placeholder and test templates.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/component_registry.h"
#include "pw/screens/Screen.h"

namespace eng {
struct Template;
}

namespace pw {

struct ScreenTemplate {
    std::string id;
    std::shared_ptr<const eng::Template> tmpl;

    // Null when the root has no component entry of a registered screen type.
    // An entry without "id" takes the template's name as the id.
    static std::shared_ptr<const ScreenTemplate> from(std::shared_ptr<const eng::Template> tmpl);
};

using ScreenTemplatePtr = std::shared_ptr<const ScreenTemplate>;

class ScreenTypes {
public:
    template <class T>
    static void add(std::string typeName, eng::ComponentRegistry::FieldReader<T> reader = {});
    static bool contains(std::string_view typeName);
    static void remove(std::string_view typeName);

private:
    static void remember(std::string typeName);
    // Out of line so that this header needs only the JSON declarations.
    static void readScreenId(Screen& screen, const nlohmann::json& fields);
};

// Registers the plain "Screen" type. Call once at start-up (and in tests).
void registerScreenComponents();

template <class T>
void ScreenTypes::add(std::string typeName, eng::ComponentRegistry::FieldReader<T> reader) {
    static_assert(std::is_base_of_v<Screen, T>);
    remember(typeName);
    eng::ComponentRegistry::add<T>(
        std::move(typeName), [reader = std::move(reader)](T& screen, const nlohmann::json& fields,
                                                          eng::TemplateContext& ctx) {
            readScreenId(screen, fields);
            if (reader) reader(screen, fields, ctx);
        });
}

}  // namespace pw
