/*
 * Maps component type names to the factories that build them. Every function goes through
 * registry(), so they all work on one shared map, and a later registration simply overwrites the
 * earlier entry.
 */
#include "engine/assets/component_registry.h"

#include <map>

#include "engine/log.h"

namespace eng {
namespace {

// Built on first use, so a registration that runs during static initialisation still finds a
// constructed map. std::less<> lets find take a string_view without making a string first.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& registry() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> map;
    return map;
}

}  // namespace

void ComponentRegistry::addFactory(std::string typeName, Factory factory) {
    auto& map = registry();
    if (map.count(typeName))
        Log::warning("Component type '" + typeName + "' registered again; the new factory wins");
    map[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::remove(std::string_view typeName) {
    auto& map = registry();
    auto it = map.find(typeName);
    if (it == map.end()) return false;
    map.erase(it);
    return true;
}

bool ComponentRegistry::contains(std::string_view typeName) {
    return registry().find(typeName) != registry().end();
}

// An unknown name gives an empty function, which the caller must test before calling.
ComponentRegistry::Factory ComponentRegistry::find(std::string_view typeName) {
    auto it = registry().find(typeName);
    return it == registry().end() ? Factory{} : it->second;
}

std::vector<std::string> ComponentRegistry::typeNames() {
    std::vector<std::string> out;
    for (auto& [name, factory] : registry())
        out.push_back(name);
    return out;
}

}  // namespace eng
