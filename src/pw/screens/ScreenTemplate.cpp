/*
 * Recognises screen templates from their JSON and keeps the set of component type names that count
 * as screens. The scan in from checks the root's components against that set, so a type must be
 * registered before its templates are wrapped. Registration through add also wires in
 * readScreenId, which gives the built component the id written on its entry.
 */
#include "pw/screens/ScreenTemplate.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/template.h"

namespace pw {

namespace {

// std::less<> allows lookups by string_view without building a string.
std::set<std::string, std::less<>>& screenTypeNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

std::shared_ptr<const ScreenTemplate> ScreenTemplate::from(
    std::shared_ptr<const eng::Template> tmpl) {
    if (!tmpl || !tmpl->root.is_object()) return nullptr;
    auto components = tmpl->root.find("components");
    if (components == tmpl->root.end() || !components->is_array()) return nullptr;
    for (const auto& entry : *components) {
        if (!entry.is_object()) continue;
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) continue;
        // The first entry of a registered type wins; later ones are not looked at.
        if (!ScreenTypes::contains(type->get<std::string>())) continue;
        auto out = std::make_shared<ScreenTemplate>();
        auto id = entry.find("id");
        out->id = (id != entry.end() && id->is_string()) ? id->get<std::string>() : tmpl->name;
        // Moved last, since the fallback above still reads tmpl->name.
        out->tmpl = std::move(tmpl);
        return out;
    }
    return nullptr;
}

bool ScreenTypes::contains(std::string_view typeName) {
    const auto& names = screenTypeNames();
    return names.find(typeName) != names.end();
}

void ScreenTypes::remove(std::string_view typeName) {
    auto& names = screenTypeNames();
    if (auto it = names.find(typeName); it != names.end()) names.erase(it);
    eng::ComponentRegistry::remove(typeName);
}

void ScreenTypes::remember(std::string typeName) {
    screenTypeNames().insert(std::move(typeName));
}

void registerScreenComponents() {
    // The check makes a repeated call register nothing.
    if (!ScreenTypes::contains("Screen")) ScreenTypes::add<Screen>("Screen");
}

void ScreenTypes::readScreenId(Screen& screen, const nlohmann::json& fields) {
    auto it = fields.find("id");
    if (it != fields.end() && it->is_string()) screen.id = it->get<std::string>();
}

}  // namespace pw
