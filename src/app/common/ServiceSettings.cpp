/*
 * Lays a build's JSON settings over the built-in values, first checking that the text parses and
 * is an object, then warning of unknown keys, and last writing the fields.
 */
#include "app/common/ServiceSettings.h"

#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

bool ServiceSettings::overlay(std::string_view text, std::string_view source) {
    const std::string where(source);
    eng::JsonResult<eng::Json> parsed = eng::parseJson(text);
    if (!parsed) {
        eng::Log::error("Service settings " + where + " are not JSON (" + parsed.error +
                        "); using the built-in values");
        return false;
    }
    if (!parsed.value->is_object()) {
        eng::Log::error("Service settings " + where +
                        " must be a JSON object; using the built-in values");
        return false;
    }
    // The record's own JSON form serves as the list of known keys, so a field added to ENG_FIELDS
    // is accepted without an edit here.
    const eng::Json known = eng::toJsonValue(*this);
    for (const auto& [key, value] : parsed.value->items())
        if (!known.contains(key))
            eng::Log::warning("Service settings " + where + ": unknown key \"" + key +
                              "\" ignored");
    eng::JsonStatus status = eng::fromJsonValueOverwrite(*parsed.value, *this);
    if (!status) {
        eng::Log::error("Service settings " + where + " are malformed (" + status.error +
                        "); using the built-in values");
        return false;
    }
    return true;
}

bool ServiceSettings::overlayFrom(eng::AssetStore& store) {
    // Having no file is normal and returns false without a log line here, so false alone does not
    // tell a caller that settings were rejected.
    if (!store.resources().contains(kResourcePath)) return false;
    std::optional<std::string> text = store.loadResourceText(kResourcePath);
    if (!text) return false;
    return overlay(*text, std::string(kResourcePath) + ".json");
}

}  // namespace app
