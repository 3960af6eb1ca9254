#include "app/shell/AttributionRecords.h"

#include <initializer_list>
#include <string>

#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

namespace {

// The service leaves out what it does not know as null and writes some flags
// as text; lay that onto the record's types instead of refusing the record.
void normalise(eng::Json& object, std::initializer_list<const char*> flags) {
    for (auto it = object.begin(); it != object.end();) {
        if (it->is_null()) {
            it = object.erase(it);
            continue;
        }
        bool isFlag = false;
        for (const char* flag : flags)
            isFlag = isFlag || it.key() == flag;
        if (isFlag && it->is_string()) {
            *it = it->get_ref<const std::string&>() == "true";
        } else if (!isFlag && (it->is_number() || it->is_boolean())) {
            *it = eng::dumpJson(*it);
        }
        ++it;
    }
}

template <class Record>
Record parseRecord(std::string_view text, const char* name,
                   std::initializer_list<const char*> flags) {
    eng::JsonResult<eng::Json> json = eng::parseJson(text);
    std::string error = json ? "" : json.error;
    if (json && json.value->is_object()) {
        normalise(*json.value, flags);
        eng::JsonResult<Record> parsed = eng::fromJsonValue<Record>(*json.value);
        if (parsed) return std::move(*parsed.value);
        error = parsed.error;
    } else if (json) {
        error = "not a JSON object";
    }
    // The text itself is logged by the callbacks when it arrives.
    eng::Log::warning(std::string("[AttributionCallbacks] Unreadable ") + name + ": " + error);
    return Record{};
}

}  // namespace

ConversionData ConversionData::CreateFromJSON(std::string_view text) {
    return parseRecord<ConversionData>(text, "conversion data", {"is_first_launch", "is_fb"});
}

Attribution Attribution::CreateFromJSON(std::string_view text) {
    return parseRecord<Attribution>(text, "attribution", {});
}

}  // namespace app
