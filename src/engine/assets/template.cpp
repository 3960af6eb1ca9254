/*
 * Turns template text, or a JSON tree already in memory, into a shared read-only Template. parse
 * only adds the text step and then hands over to fromJson, so the check for an object root covers
 * both ways in. Both report failure as null.
 */
#include "engine/assets/template.h"

#include "engine/log.h"

namespace eng {

std::shared_ptr<const Template> Template::parse(std::string name, std::string_view text,
                                                std::weak_ptr<AssetPackage> package) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A number past a double's range throws out_of_range, not parse_error.
        Log::error("Template '" + name + "' is not valid JSON: " + e.what());
        return nullptr;
    }
    return fromJson(std::move(name), std::move(root), std::move(package));
}

std::shared_ptr<const Template> Template::fromJson(std::string name, nlohmann::json root,
                                                   std::weak_ptr<AssetPackage> package) {
    if (!root.is_object()) {
        Log::error("Template '" + name + "' must be a JSON object");
        return nullptr;
    }
    // Filled in while still mutable; the return converts it to a pointer to const.
    auto t = std::make_shared<Template>();
    t->name = std::move(name);
    t->root = std::move(root);
    t->package = std::move(package);
    return t;
}

}  // namespace eng
